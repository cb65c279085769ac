#include "flow/load_scene_control.h"

#include "ads/ad_panel_control.h"
#include "ads/admob_manager.h"
#include "core/extension_methods.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace sudsy {

void LoadSceneControl::describe(TypeInfo<LoadSceneControl>& t) {
    t.field("loadPanel", &LoadSceneControl::loadPanel)
        .field("adPanelCtrl", &LoadSceneControl::adPanelCtrl)
        .field("delayTime", &LoadSceneControl::delayTime, 0.0f)
        .field("OPTxt", &LoadSceneControl::OPTxt)
        .field("toBeloadScene", &LoadSceneControl::toBeloadScene)
        .field("txtC", &LoadSceneControl::txtC, 0)
        .method("LoadScene", &LoadSceneControl::LoadScene)
        .namesScene()
        .method("LoadSceneAfterAdMobAd", &LoadSceneControl::LoadSceneAfterAdMobAd)
        .method("LoadSceneAfterAd", &LoadSceneControl::LoadSceneAfterAd)
        .method("LoadSceneWithAds", &LoadSceneControl::LoadSceneWithAds)
        .namesScene()
        .method("CallIntilAd", &LoadSceneControl::CallIntilAd)
        .method("ShowLoadPanel", &LoadSceneControl::ShowLoadPanel)
        .method("HideLoadPanel", &LoadSceneControl::HideLoadPanel)
        .method("AdOPened", &LoadSceneControl::AdOPened);
}

void LoadSceneControl::Start() {
    if (!loadPanel.get()) {
        return;
    }
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowBannerAd();
    } else {
        Log::Info("exception occured");
    }
}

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

void LoadSceneControl::LoadSceneAfterAdMobAd() {
    HideLoadPanel();
    if (AdPanelControl* panel = adPanelCtrl.get()) {
        panel->GetGameObject().SetActive(true);
    }
}

void LoadSceneControl::LoadSceneAfterAd() {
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
    ++txtC;
    if (Text* label = OPTxt.get()) {
        label->text = "Ad Opened:" + std::to_string(txtC);
    }
}

Routine LoadSceneControl::LoadAfterDelay(std::string scene) {
    co_await WaitForSeconds{delayTime};
    SceneManager::LoadScene(scene);
}

Routine LoadSceneControl::LoadWithAds(std::string scene) {
    co_await WaitForSeconds{delayTime};
    SceneManager::LoadScene(scene);
    ExtensionMethods::setAlpha(&GetGameObject(), 1.0f);
    GetGameObject().SetActive(false);
}

} // namespace sudsy
