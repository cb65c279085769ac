/*
 * Chooses the AdMob bridge that the game talks to: the one owned by the running engine's ad
 * service or, without such a service, one shared object that ignores its calls, so callers get a
 * usable reference either way.
 */
#include "platform/ads/admob_bridge.h"

#include "platform/ads/ads_service.h"
#include "platform/log/log.h"

namespace sudsy {
namespace {

// No ad service in this engine: nothing ever loads, nothing is shown.
class InertAdMob : public AdMobBridge {
public:
    void SetInterstitialEventHandler(EventHandler) override {}
    void Initialize(const std::string&, const std::string&) override {}
    void SetTesting(bool) override {}
    void SetGender(AdGender) override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void ShowBannerRelative(AdSize, AdPosition, int, const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
};

} // namespace

AdMobBridge& AdMobBridge::Instance() {
    if (AdsService* ads = AdsService::Current()) {
        return ads->AdMob();
    }
    // Function-local and static, so the message is logged once per process, not once per engine.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Info("No ad service: AdMob serves nothing");
    }
    static InertAdMob inert;
    return inert;
}

} // namespace sudsy
