#pragma once

#include <string>

#include "platform/ads/ads_service.h"
#include "platform/ads/vexa_ads.h"

namespace sudsy {

// Vexa on desktop: two placements, the default one ("video", plain videos) and "rewardedVideo". Each becomes ready
// `load-delay` seconds after the network starts (when it has fill) and again that long after each showing. A shown
// video is the service's full-screen test ad; a rewarded one reports finished or skipped when it closes by itself
// (the reward setting), skipped when the player closes it, failed at once with reward=fail or when not ready.
class SimulatedVexa : public VexaAds {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit SimulatedVexa(AdsService& ads) : m_ads(ads) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() override;
    bool IsReady(const std::string& placementId) override;
    void Show() override;
    void Show(const std::string& placementId, ShowOptions options) override;

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
    };

    void Record(std::string name, std::string detail = {});
    // The placement's state, nullptr for an unknown name.
    Placement* Find(const std::string& placementId);
    void Load(Placement& placement, bool rewarded);
    bool Ready(const std::string& placementId);

    AdsService& m_ads;
    bool m_initialized = false;
    Placement m_video;
    Placement m_rewarded;
};

} // namespace sudsy
