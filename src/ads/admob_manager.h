#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AdMobBridge;
class LoadSceneControl;

// The game's one ad service: made in the first scene, it survives every scene load, shows and removes the banner
// and runs the interstitial step of a scene change for the transition component (LoadSceneControl): it asks for
// an interstitial and, when the ad has closed or none loaded within 5 s (scaled), calls the transition's
// LoadSceneAfterAdMobAd. A copy brought by a later scene removes itself when it wakes.
class AdMobManager : public Component {
public:
    static void describe(TypeInfo<AdMobManager>& t);

    // The surviving instance; empty before the first one wakes.
    static Ref<AdMobManager> Instance;

    // Replaced by the current scene's transition component at every interstitial request.
    Ref<LoadSceneControl> loadCtrl;
    // Empty: the build settings' unit identifiers.
    std::string bannerId;
    std::string interstitialId;
    // While true a freshly loaded interstitial is not shown by itself; LoadSceneControl clears it at the first
    // scene change through the loading panel.
    bool isStart = true;

    void Awake() override;
    void Start() override;

    void ShowBannerAd();
    void RemoveBannerAd();
    // The interstitial step for the first transition component of the loaded scenes (scene data's entry).
    void ShowInterstitialAd();
    // The interstitial step of a scene change for `requester`, which the outcome goes back to. In a scene named
    // "Load" no ad is shown, but the fallback still carries the transition on after 5 s.
    void ShowInterstitialAdFor(LoadSceneControl* requester);
    void AdCall();
    void CallIntilAd();
    // The 5-second fallback: the transition goes on as if the ad had closed.
    void AdFailCheck();
    void initAdmob();
    // The bridge's interstitial event handler.
    void onInterstitialEvent(const std::string& eventName, const std::string& msg);

private:
    // The handle taken at initialisation (the running engine's bridge before that).
    AdMobBridge& Bridge();

    AdMobBridge* m_bridge = nullptr;
};

} // namespace sudsy
