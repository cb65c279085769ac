#pragma once

#include <functional>
#include <string>

namespace sudsy {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    // Called once on the game thread when the video has closed (or could not be shown).
    std::function<void(ShowResult)> resultCallback;
};

// The Vexa video ad network as the game sees it: placements by name ("rewardedVideo"; the default placement
// serves plain videos). Game thread only; results arrive in the platform-events phase of a later frame.
class VexaAds {
public:
    static constexpr const char* kDefaultPlacement = "video";

    virtual ~VexaAds() = default;

    // The running engine's network; without an ad service an inert one that is never ready (logged once).
    static VexaAds& Instance();

    // Starts the network; placements become ready some time later. Initialising again changes nothing.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // The default placement.
    virtual bool IsReady() = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // The default placement, without a result.
    virtual void Show() = 0;
    // A placement that is not ready reports Failed.
    virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

} // namespace sudsy
