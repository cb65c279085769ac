#pragma once

#include <set>
#include <string>

#include "platform/ads/admob_bridge.h"
#include "platform/ads/ads_service.h"

namespace sudsy {

// AdMob on desktop: an interstitial loads in `load-delay` seconds when the network has fill (else the load fails
// after the same time), shows as the service's full-screen test ad and is used up by showing. Banners show at once
// when there is fill.
class SimulatedAdMob : public AdMobBridge {
public:
    explicit SimulatedAdMob(AdsService& ads) : m_ads(ads) {}

    void SetInterstitialEventHandler(EventHandler handler) override;
    void Initialize(const std::string& bannerId, const std::string& interstitialId) override;
    void SetTesting(bool testing) override;
    void SetGender(AdGender gender) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void ShowBannerRelative(AdSize size, AdPosition position, int marginY, const std::string& instanceName) override;
    void RemoveBanner(const std::string& instanceName) override;

private:
    void Record(std::string name, std::string detail = {});
    void Send(const char* eventName, std::string msg);

    AdsService& m_ads;
    EventHandler m_handler;
    bool m_initialized = false;
    bool m_loading = false;
    bool m_loaded = false;
    std::set<std::string> m_banners;
};

} // namespace sudsy
