#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads/ad_recorder.h"
#include "platform/ads/simulated_ad_settings.h"
#include "platform/render/geometry.h"
#include "platform/scene/engine_service.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AdMobBridge;
class AdView;
class Engine;
class GameObject;
class SimulatedAdMob;
class SimulatedVexa;
class VexaAds;

enum class FullScreenAd { None, Interstitial, RewardedVideo, Video };

// The desktop stand-in for the two ad SDKs: simulated AdMob and Vexa networks (SimulatedAdSettings: fill, load
// delay, auto-close, reward outcome), the test ads they show, and a record of every call and event.
//
// Timing is real time (ads do not stop with the game's time scale). Network work that comes due is done in the
// platform-events phase; the SDK events it causes are posted to the MainThreadQueue and reach the game's handlers
// when the engine drains it, never inside a call of the game.
//
// What is shown is drawn above everything: a full-screen "Test ad" with a close control in its top-right corner,
// and a banner strip along the top of the screen. Both are root canvases of their own (sorting order above any
// scene's) that survive scene loads, so they are drawn last and take every touch that lands on them: nothing below
// a full-screen ad gets a press, click or drag while it is shown.
class AdsService : public EngineService {
public:
    using TimerId = std::uint64_t;

    static constexpr int kBannerSortingOrder = 32000;
    static constexpr int kFullScreenSortingOrder = 32001;
    // The banner's share of the screen height.
    static constexpr float kBannerHeight = 0.08f;
    // The close control of a full-screen ad: its side and its margin from the top right corner, as shares of the
    // screen height. The object "TestAd/View/Close" stands where it is drawn, so that scripts can tap it by path.
    static constexpr float kCloseSide = 0.1f;
    static constexpr float kCloseMargin = 0.03f;

    explicit AdsService(const SimulatedAdSettings& settings);
    ~AdsService() override;

    // The running engine's ad service, or nullptr.
    static AdsService* Current();

    const SimulatedAdSettings& Settings() const { return m_settings; }
    // Applies to requests made from now on.
    void SetSettings(const SimulatedAdSettings& settings) { m_settings = settings; }

    AdMobBridge& AdMob();
    VexaAds& Vexa();
    AdRecorder& Recorder() { return m_recorder; }

    // --- what is on screen ---
    FullScreenAd Showing() const { return m_showing; }
    bool BannerShown() const { return m_bannerShown; }
    // Closes the full-screen ad as a tap on its close control does; false when none is shown.
    bool ClickClose();
    // Screen rectangles in pixels (origin top-left, y down) for a screen of `screen` pixels.
    static RectF CloseControlRect(glm::vec2 screen);
    static RectF BannerRect(glm::vec2 screen);

    void PlatformEvents() override;

    // --- for the simulated networks (game thread) ---
    double Now() const;
    // `fire` runs in the platform-events phase of the first frame at least `seconds` of real time from now.
    TimerId After(double seconds, std::function<void()> fire);
    void CancelTimer(TimerId id);
    // Hands an SDK event to the game thread through the MainThreadQueue; dropped if this service is gone by then.
    void Deliver(std::function<void()> event);
    void Record(const char* network, AdRecord::Kind kind, std::string name, std::string detail = {});
    // Puts a full-screen ad up; `onClosed(byPlayer)` runs when it goes (closed by its control, or by itself after
    // the auto-close time). False, with nothing shown, while another one is up.
    bool ShowFullScreen(FullScreenAd kind, std::function<void(bool byPlayer)> onClosed);
    void SetBannerShown(bool shown);

private:
    struct Timer {
        TimerId id;
        double due;
        std::function<void()> fire;
    };

    void CloseFullScreen(bool byPlayer);
    // The view of the full-screen ad or the banner, made on first use.
    AdView* View(Ref<AdView>& view, const char* name, int sortingOrder, bool banner);

    SimulatedAdSettings m_settings;
    AdRecorder m_recorder;
    std::unique_ptr<SimulatedAdMob> m_adMob;
    std::unique_ptr<SimulatedVexa> m_vexa;
    std::vector<Timer> m_timers;
    TimerId m_nextTimer = 1;
    // Queued events hold it weakly: once the service is gone they do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    FullScreenAd m_showing = FullScreenAd::None;
    std::function<void(bool)> m_onClosed;
    TimerId m_autoClose = 0;
    bool m_bannerShown = false;
    Ref<AdView> m_fullScreenView;
    Ref<AdView> m_bannerView;
};

// Adds the ad service and the feed fetcher to the engine. The simulated networks take the build settings'
// "simulatedAds", then `overrides` (the --ads option) on top; a bad text is logged and the rest kept.
AdsService& InstallAdsServices(Engine& engine, const std::string& overrides = {});

} // namespace sudsy
