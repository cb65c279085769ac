/*
 * Keeps ready and loading flags for two video placements and moves them along with callbacks given
 * to AdsService. Initialize starts the first loads, a showing clears the ready flag, and its
 * closing callback starts the next load. Both Show overloads follow this cycle, but only the one
 * with options reports a result. The callbacks hold pointers into this object, so it must outlive
 * them.
 */
#include "platform/ads/simulated_vexa.h"

namespace sudsy {
namespace {

const char* ResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        return "finished";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Failed:
        break;
    }
    return "failed";
}

} // namespace

void SimulatedVexa::Record(std::string name, std::string detail) {
    m_ads.Record("vexa", AdRecord::Kind::Call, std::move(name), std::move(detail));
}

SimulatedVexa::Placement* SimulatedVexa::Find(const std::string& placementId) {
    if (placementId == kDefaultPlacement) {
        return &m_video;
    }
    if (placementId == kRewardedPlacement) {
        return &m_rewarded;
    }
    return nullptr;
}

void SimulatedVexa::Load(Placement& placement, bool rewarded) {
    if (placement.loading) {
        return;
    }
    placement.loading = true;
    // Capturing the placement by reference works because it is a member, not a local. The fill
    // setting is read when the delay ends.
    m_ads.After(m_ads.Settings().loadDelay, [this, &placement, rewarded] {
        placement.loading = false;
        placement.ready = rewarded ? m_ads.Settings().rewardedFill : m_ads.Settings().fill;
    });
}

void SimulatedVexa::Initialize(const std::string& gameId, bool testMode) {
    Record("Initialize", gameId + (testMode ? " test" : ""));
    // A second call is recorded but starts no loads.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    Load(m_video, false);
    Load(m_rewarded, true);
}

bool SimulatedVexa::Ready(const std::string& placementId) {
    const Placement* placement = Find(placementId);
    // While a full-screen ad is up, no placement counts as ready, whatever its flag says.
    const bool ready = placement != nullptr && placement->ready && m_ads.Showing() == FullScreenAd::None;
    Record("IsReady", placementId + (ready ? " -> true" : " -> false"));
    return ready;
}

bool SimulatedVexa::IsReady() {
    return Ready(kDefaultPlacement);
}

bool SimulatedVexa::IsReady(const std::string& placementId) {
    return Ready(placementId);
}

void SimulatedVexa::Show() {
    Record("Show", kDefaultPlacement);
    if (!m_video.ready) {
        return;
    }
    if (m_ads.ShowFullScreen(FullScreenAd::Video, [this](bool) { Load(m_video, false); })) {
        m_video.ready = false;
    }
}

void SimulatedVexa::Show(const std::string& placementId, ShowOptions options) {
    Record("Show", placementId);
    // The closing callback below keeps its own copy, since the video can close after Show has
    // returned.
    auto report = [this, callback = std::move(options.resultCallback)](ShowResult result) {
        m_ads.Deliver([this, callback, result] {
            m_ads.Record("vexa", AdRecord::Kind::Event, "result", ResultName(result));
            if (callback) {
                callback(result);
            }
        });
    };
    Placement* placement = Find(placementId);
    // This comes before anything is shown, so with reward=fail a ready placement keeps its flag
    // and no load starts.
    if (placement == nullptr || !placement->ready || m_ads.Settings().reward == SimulatedReward::Fail) {
        report(ShowResult::Failed);
        return;
    }
    const bool rewarded = placement == &m_rewarded;
    const bool shown = m_ads.ShowFullScreen(rewarded ? FullScreenAd::RewardedVideo : FullScreenAd::Video,
                                            [this, placement, rewarded, report](bool byPlayer) {
                                                // With reward=finish, a video that closes by itself
                                                // gives Finished, and one closed by the player gives
                                                // Skipped. The setting is read at closing time.
                                                const bool watched =
                                                    !byPlayer && m_ads.Settings().reward == SimulatedReward::Finish;
                                                report(watched ? ShowResult::Finished : ShowResult::Skipped);
                                                Load(*placement, rewarded);
                                            });
    // The placement stays ready when the service refuses, and the game still gets its result.
    if (!shown) {
        report(ShowResult::Failed);
        return;
    }
    placement->ready = false;
}

} // namespace sudsy
