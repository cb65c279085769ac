/*
 * Runs interstitials for scene changes and makes a waiting transition continue afterwards. A
 * request stores the transition in loadCtrl, tries to show an ad and arms the AdFailCheck timer;
 * the transition is then called either by that timer or by the bridge's closed event. A load event
 * outside the opening phase drops the timer and shows the ad. The timer, loadCtrl and isStart are
 * the shared state, so the order in which they are cancelled, set and read matters.
 */
#include "ads/admob_manager.h"

#include "flow/load_scene_control.h"
#include "platform/ads/admob_bridge.h"
#include "platform/device/build_settings.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

// Showing and removing use this same name, which is how RemoveBannerAd finds the banner that
// ShowBannerAd made.
constexpr const char* kBannerName = "defaultBanner";
constexpr float kFallbackSeconds = 5.0f;

// The first transition component of the loaded scenes, in hierarchy order.
LoadSceneControl* FindTransition() {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    LoadSceneControl* found = nullptr;
    world->ForEachObject([&found](GameObject& object) {
        // Inactive objects are passed over, and the returned value ends the walk at the first
        // component found.
        if (object.ActiveInHierarchy()) {
            found = object.GetComponent<LoadSceneControl>();
        }
        return found == nullptr;
    });
    return found;
}

bool InLoadScene() {
    return SceneManager::ActiveSceneName() == "Load";
}

} // namespace

Ref<AdMobManager> AdMobManager::Instance;

void AdMobManager::describe(TypeInfo<AdMobManager>& t) {
    t.field("loadCtrl", &AdMobManager::loadCtrl)
        .doc("Replaced by the current scene's transition component at every interstitial request.")
        .field("bannerId", &AdMobManager::bannerId)
        .doc("Empty: the build settings' unit identifiers.")
        .field("interstitialId", &AdMobManager::interstitialId)
        .field("isStart", &AdMobManager::isStart, true)
        .doc("While true a freshly loaded interstitial is not shown by itself; LoadSceneControl clears it at the first "
             "scene change through the loading panel.")
        .method("ShowBannerAd", &AdMobManager::ShowBannerAd)
        .method("RemoveBannerAd", &AdMobManager::RemoveBannerAd)
        .method("ShowInterstitialAd", &AdMobManager::ShowInterstitialAd)
        .doc("Nothing in a scene named \"Load\".")
        .method("AdCall", &AdMobManager::AdCall)
        .method("CallIntilAd", &AdMobManager::CallIntilAd)
        .method("AdFailCheck", &AdMobManager::AdFailCheck)
        .doc("The 5-second fallback: the transition goes on as if the ad had closed.")
        .method("initAdmob", &AdMobManager::initAdmob)
        .about(
            "The game's one ad service: made in the first scene, it survives every scene load, shows and removes the "
            "banner and runs the interstitial step of a scene change for the transition component (LoadSceneControl): "
            "it asks for an interstitial and, when the ad has closed or none loaded within 5 s (scaled), calls the "
            "transition's LoadSceneAfterAdMobAd. A copy brought by a later scene removes itself when it wakes.");
}

void AdMobManager::Awake() {
    if (AdMobManager* first = Instance.get(); first != nullptr && first != this) {
        // Returning here keeps a second copy away from initAdmob, where it would replace the first
        // instance's event handler on the shared bridge.
        Destroy(&GetGameObject());
        return;
    }
    // Detached first, so that it is no longer the child of an object that goes away with its
    // scene.
    GetTransform().SetParent(nullptr, true);
    Instance = this;
    DontDestroyOnLoad(&GetGameObject());
    initAdmob();
}

void AdMobManager::Start() {
    if (Instance.get() == this) {
        // Overrides whatever value scene data gave isStart, so the opening phase begins with
        // automatic showing off.
        isStart = true;
    }
}

void AdMobManager::initAdmob() {
    m_bridge = &AdMobBridge::Instance();
    // The handler is set before Initialize and LoadInterstitial, so that events from the first
    // load already reach it.
    m_bridge->SetInterstitialEventHandler(
        [self = Ref<AdMobManager>(this)](const std::string& name, const std::string& msg) {
            // The bridge outlives scenes and may report after this component is gone.
            if (AdMobManager* manager = self.get()) {
                World::Guard(*manager, "onInterstitialEvent", [&] { manager->onInterstitialEvent(name, msg); });
            }
        });
    const BuildSettings& settings = BuildSettings::Get();
    // Each identifier falls back on its own: a bannerId set here with an empty interstitialId uses
    // this banner and the settings' interstitial.
    m_bridge->Initialize(bannerId.empty() ? settings.adMobBannerId : bannerId,
                         interstitialId.empty() ? settings.adMobInterstitialId : interstitialId);
    m_bridge->SetTesting(false);
    m_bridge->SetGender(AdGender::Male);
    Log::Info("admob inited -------------");
    m_bridge->LoadInterstitial();
}

AdMobBridge& AdMobManager::Bridge() {
    return m_bridge != nullptr ? *m_bridge : AdMobBridge::Instance();
}

void AdMobManager::ShowBannerAd() {
    AdMobBridge::Instance().ShowBannerRelative(AdSize::SmartBanner, AdPosition::TopCenter, 0, kBannerName);
}

void AdMobManager::RemoveBannerAd() {
    AdMobBridge::Instance().RemoveBanner(kBannerName);
}

void AdMobManager::ShowInterstitialAd() {
    ShowInterstitialAdFor(FindTransition());
}

void AdMobManager::ShowInterstitialAdFor(LoadSceneControl* requester) {
    // Stored before anything is shown, because the timer and the closed event both find the
    // transition through loadCtrl. With a null requester they call nobody.
    loadCtrl = requester;
    if (InLoadScene()) {
        // No ad will be shown here; a transition waiting for one must still end.
        CancelInvoke("AdFailCheck");
        // Cancelling first restarts the wait instead of adding a second one: requests at 0 s and 3
        // s lead to one call, at 8 s.
        Invoke("AdFailCheck", kFallbackSeconds);
        return;
    }
    Bridge().ShowInterstitial();
    AdCall();
}

void AdMobManager::AdCall() {
    // Has to come before the Invoke, because CallIntilAd may cancel every pending call and would
    // take the new timer with it.
    CallIntilAd();
    Invoke("AdFailCheck", kFallbackSeconds);
}

void AdMobManager::CallIntilAd() {
    AdMobBridge& bridge = Bridge();
    bridge.LoadInterstitial();
    if (bridge.IsInterstitialReady()) {
        // Drops a fallback left from an earlier request, so that it does not cut into this one;
        // AdCall arms a new one afterwards.
        CancelInvoke();
        bridge.ShowInterstitial();
    } else {
        bridge.LoadInterstitial();
    }
}

void AdMobManager::AdFailCheck() {
    // The transition may have gone with its scene by now, in which case there is nothing to
    // continue.
    if (LoadSceneControl* transition = loadCtrl.get()) {
        transition->LoadSceneAfterAdMobAd();
    }
}

// Acts on the loaded and closed events only. Any other event, such as a failed load, is just
// logged, and a waiting transition then depends on the AdFailCheck timer.
void AdMobManager::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    Log::Info("handler onAdmobEvent---" + eventName + "   " + msg);
    if (eventName == AdMobEvent::kLoaded) {
        // Only an ad about to be shown replaces the fallback: one that is not shown would leave a waiting
        // transition waiting for good.
        if (isStart || InLoadScene()) {
            return;
        }
        // Past this point the closed event, not the timer, is what moves the transition on.
        CancelInvoke();
        Bridge().ShowInterstitial();
    } else if (eventName == AdMobEvent::kClosed) {
        if (LoadSceneControl* transition = loadCtrl.get()) {
            transition->LoadSceneAfterAdMobAd();
        }
    }
}

} // namespace sudsy
