#pragma once

#include <functional>
#include <string>

namespace sudsy {

enum class AdGender { Unknown, Male, Female };
// SmartBanner: as wide as the screen.
enum class AdSize { Banner, SmartBanner };
enum class AdPosition { TopCenter, BottomCenter };

// Interstitial event names the bridge reports.
namespace AdMobEvent {
inline constexpr const char* kLoaded = "onAdLoaded";
inline constexpr const char* kFailedToLoad = "onAdFailedToLoad";
inline constexpr const char* kOpened = "onAdOpened";
inline constexpr const char* kClosed = "onAdClosed";
} // namespace AdMobEvent

// The AdMob SDK as the game sees it: banners by instance name and one interstitial at a time. Calls are made on
// the game thread and return at once; what they lead to arrives later as interstitial events, which reach the
// handler on the game thread in the platform-events phase of a later frame (never inside a call).
class AdMobBridge {
public:
    using EventHandler = std::function<void(const std::string& eventName, const std::string& msg)>;

    virtual ~AdMobBridge() = default;

    // The running engine's bridge; without an ad service an inert one that never has an ad (logged once).
    static AdMobBridge& Instance();

    // Replaces the handler of interstitial events.
    virtual void SetInterstitialEventHandler(EventHandler handler) = 0;
    virtual void Initialize(const std::string& bannerId, const std::string& interstitialId) = 0;
    virtual void SetTesting(bool testing) = 0;
    virtual void SetGender(AdGender gender) = 0;
    // Starts loading an interstitial; kLoaded or kFailedToLoad follows. Nothing new while one is loading or loaded.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Shows the loaded interstitial (kOpened, later kClosed); nothing when none is loaded or one is on screen.
    virtual void ShowInterstitial() = 0;
    // Shows (or keeps showing) the banner of `instanceName`, `marginY` pixels from the given edge.
    virtual void ShowBannerRelative(AdSize size, AdPosition position, int marginY, const std::string& instanceName) = 0;
    virtual void RemoveBanner(const std::string& instanceName) = 0;
};

} // namespace sudsy
