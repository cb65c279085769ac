/*
 * Takes the player to another scene, either after a plain delay or by way of an interstitial and a
 * promotion panel. On the ad route the target name waits in toBeloadScene while control leaves
 * this class twice, first for the ad service and then for the promotion panel; each comes back
 * through its own public method, and both routes end in LoadAfterDelay. LoadSceneWithAds is a
 * separate route that calls no ad service and leaves toBeloadScene alone.
 */
#include "flow/load_scene_control.h"

#include "ads/ad_panel_control.h"
#include "ads/admob_manager.h"
#include "core/extension_methods.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace sudsy {

void LoadSceneControl::describe(TypeInfo<LoadSceneControl>& t) {
    t.field("loadPanel", &LoadSceneControl::loadPanel)
        .doc("the loading panel that covers a scene change; with it the banner goes up when the component starts")
        .field("adPanelCtrl", &LoadSceneControl::adPanelCtrl)
        .doc("the promotion panel shown after the interstitial; unset: no ads on the way")
        .field("delayTime", &LoadSceneControl::delayTime, 0.0f)
        .doc("seconds (scaled) before the scene loads")
        .field("OPTxt", &LoadSceneControl::OPTxt)
        .doc("a label counting the ads opened")
        .field("toBeloadScene", &LoadSceneControl::toBeloadScene)
        .doc("the scene to load after the promotion panel (set by LoadScene)")
        .field("txtC", &LoadSceneControl::txtC, 0)
        .method("LoadScene", &LoadSceneControl::LoadScene)
        .namesScene()
        .method("LoadSceneAfterAdMobAd", &LoadSceneControl::LoadSceneAfterAdMobAd)
        .method("LoadSceneAfterAd", &LoadSceneControl::LoadSceneAfterAd)
        .method("LoadSceneWithAds", &LoadSceneControl::LoadSceneWithAds)
        .doc("No touches on this object; delayTime later loads str, makes its canvas group opaque and deactivates it.")
        .namesScene()
        .method("CallIntilAd", &LoadSceneControl::CallIntilAd)
        .doc("Shows the loading panel and asks the ad service for an interstitial.")
        .method("ShowLoadPanel", &LoadSceneControl::ShowLoadPanel)
        .method("HideLoadPanel", &LoadSceneControl::HideLoadPanel)
        .method("AdOPened", &LoadSceneControl::AdOPened)
        .doc("txtC + 1, shown on OPTxt as \"Ad Opened:<txtC>\".")
        .about("A scene change that earns an advertisement. With a promotion panel (adPanelCtrl) LoadScene removes the "
               "banner, covers the screen with the loading panel and asks the ad service for an interstitial; the ad "
               "service calls LoadSceneAfterAdMobAd when the ad has closed (or 5 s later when none came), which swaps "
               "the loading panel for the promotion panel, and the panel's close control calls LoadSceneAfterAd, which "
               "loads the remembered scene delayTime later. Without a promotion panel LoadScene just loads delayTime "
               "later. All waits are scaled time.");
}

void LoadSceneControl::Start() {
    if (!loadPanel.get()) {
        return;
    }
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowBannerAd();
    } else {
        // Reached when there is no ad service; the scene simply runs on without a banner.
        Log::Info("exception occured");
    }
}

// Whether adPanelCtrl is set picks the route. On the ad route the name must be stored before the
// ad service is called, because LoadSceneAfterAd takes no argument and reads it later.
void LoadSceneControl::LoadScene(std::string str) {
    if (!adPanelCtrl.get()) {
        StartCoroutine(LoadAfterDelay(std::move(str)));
        return;
    }
    toBeloadScene = std::move(str);
    AdMobManager* ads = AdMobManager::Instance.get();
    if (ads == nullptr) {
        // Without the ad service there is no interstitial to wait for; the player still gets to the next scene.
        Log::Error("LoadSceneControl: no ad service; going on without an interstitial");
        LoadSceneAfterAdMobAd();
        return;
    }
    ads->isStart = false;
    ads->RemoveBannerAd();
    CallIntilAd();
}

void LoadSceneControl::CallIntilAd() {
    ShowLoadPanel();
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowInterstitialAdFor(this);
    }
}

// Also the direct next step when LoadScene finds no ad service, so it can't count on the loading
// panel having been shown.
void LoadSceneControl::LoadSceneAfterAdMobAd() {
    HideLoadPanel();
    if (AdPanelControl* panel = adPanelCtrl.get()) {
        panel->GetGameObject().SetActive(true);
    }
}

void LoadSceneControl::LoadSceneAfterAd() {
    // The name is copied into the coroutine, so a new value in toBeloadScene during the delay
    // doesn't change this load.
    StartCoroutine(LoadAfterDelay(toBeloadScene));
}

void LoadSceneControl::LoadSceneWithAds(std::string str) {
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    StartCoroutine(LoadWithAds(std::move(str)));
}

void LoadSceneControl::ShowLoadPanel() {
    if (GameObject* panel = loadPanel.get()) {
        panel->SetActive(true);
    }
}

void LoadSceneControl::HideLoadPanel() {
    if (GameObject* panel = loadPanel.get()) {
        panel->SetActive(false);
    }
}

void LoadSceneControl::AdOPened() {
    // Counts even when no label is set. From txtC = 0 the first call shows "Ad Opened:1".
    ++txtC;
    if (Text* label = OPTxt.get()) {
        label->text = "Ad Opened:" + std::to_string(txtC);
    }
}

// The name is taken by value so that the coroutine owns a copy across the wait; with a reference,
// the caller's string could be gone by the time it resumes.
Routine LoadSceneControl::LoadAfterDelay(std::string scene) {
    co_await WaitForSeconds{delayTime};
    SceneManager::LoadScene(scene);
}

Routine LoadSceneControl::LoadWithAds(std::string scene) {
    co_await WaitForSeconds{delayTime};
    SceneManager::LoadScene(scene);
    // Runs after the load has been requested. Alpha is restored before the object is switched off,
    // so it is opaque if it is activated again.
    ExtensionMethods::setAlpha(&GetGameObject(), 1.0f);
    GetGameObject().SetActive(false);
}

} // namespace sudsy
