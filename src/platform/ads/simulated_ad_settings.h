#pragma once

#include <string>
#include <string_view>

namespace sudsy {

// What a simulated rewarded video reports when it ends by itself.
enum class SimulatedReward { Finish, Skip, Fail };

// How the simulated ad networks behave. Written as "key=value" pairs separated by commas, in the build settings
// ("simulatedAds") and on the command line (--ads), the latter on top:
//   fill=1|0            the networks have ads to serve (interstitials, banners, videos)
//   rewarded-fill=1|0   the "rewardedVideo" placement has videos (a fill in the same text sets it too)
//   load-delay=S        seconds (real time) from a load request, or from initialising the video network, to ready
//   auto-close=S        a shown interstitial or video closes by itself after S seconds; 0: only its close control
//   reward=finish|skip|fail   a rewarded video that closes by itself reports finished / skipped; fail: showing
//                       it fails at once
struct SimulatedAdSettings {
    bool fill = true;
    bool rewardedFill = true;
    float loadDelay = 1.0f;
    float autoClose = 3.0f;
    SimulatedReward reward = SimulatedReward::Finish;

    // Applies the pairs of `text` on top of these settings. On a bad pair returns false with `error` naming it;
    // the pairs before it stay applied. An empty text changes nothing.
    bool Apply(std::string_view text, std::string& error);

    std::string ToString() const;
};

} // namespace sudsy
