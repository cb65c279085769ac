/*
 * Runs the two ad bridges against the simulated ad service and checks loading, showing, closing,
 * drawing and touches on a clock the tests control. The service comes with the test world, while
 * the bridges are reached through Instance(); Use sets the timing and outcome of the ads, and
 * Listen gathers the interstitial events. An ad has to finish loading before it can be shown, and
 * events and results arrive on a later frame, so the tests advance the world between a call and
 * its check.
 */
#include "platform/ads/ads_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/script_check.h"
#include "platform/ads/admob_bridge.h"
#include "platform/ads/vexa_ads.h"
#include "platform/input/input.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using Json = nlohmann::json;

class AdsServiceTest : public ::testing::Test {
protected:
    test::TestWorld w;
    // Current() needs the service that comes with w, so w must stay declared first: members are
    // initialised in the order of their declaration.
    AdsService& ads = *AdsService::Current();
    AdMobBridge& adMob = AdMobBridge::Instance();
    VexaAds& vexa = VexaAds::Instance();
    std::vector<std::string> events;

    void Use(const std::string& text) {
        // Starts from the defaults and not from an earlier Use, so a setting that the text leaves
        // out goes back to its default.
        SimulatedAdSettings settings;
        std::string error;
        ASSERT_TRUE(settings.Apply(text, error)) << error;
        ads.SetSettings(settings);
    }
    void Listen() {
        adMob.SetInterstitialEventHandler([this](const std::string& name, const std::string& msg) {
            events.push_back(name + (msg.empty() ? "" : " " + msg));
        });
        adMob.Initialize("banner", "interstitial");
    }
    glm::vec2 Screen() { return glm::vec2(w.render().ScreenSize()); }
    // A tap at a screen point (pixels, origin top-left).
    void TapScreen(glm::vec2 topLeft) {
        // Injected points count y from the bottom, so on a screen 800 high a tap 100 below the top
        // goes in at 700.
        const glm::vec2 point{topLeft.x, Screen().y - topLeft.y};
        Input::InjectPointerDown(point);
        // Press and release get a frame each, so the press is handled before the release arrives.
        w.Step();
        Input::InjectPointerUp(point);
        w.Step();
    }
    static int Pings() {
        const auto& journal = test::Probe::Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), "probe.Ping"));
    }
    glm::vec2 CloseControl() {
        const RectF close = AdsService::CloseControlRect(Screen());
        return {close.x + close.w / 2, close.y + close.h / 2};
    }
};

TEST_F(AdsServiceTest, InterstitialEventsArriveOnLaterFramesNeverInsideACall) {
    Use("fill=1,load-delay=0.5,auto-close=1");
    Listen();
    adMob.LoadInterstitial();
    EXPECT_FALSE(adMob.IsInterstitialReady());
    // 0.45 s is short of the 0.5 s load delay, and the 0.1 s added next takes it past.
    w.Advance(0.45);
    EXPECT_TRUE(events.empty());
    w.Advance(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"onAdLoaded"});
    EXPECT_TRUE(adMob.IsInterstitialReady());

    adMob.ShowInterstitial();
    EXPECT_EQ(ads.Showing(), FullScreenAd::Interstitial);
    // Showing uses up the loaded ad at once, but onAdOpened has to wait for the next frame, so the
    // list still holds one event.
    EXPECT_FALSE(adMob.IsInterstitialReady());
    EXPECT_EQ(events.size(), 1u);
    w.Step();
    w.Advance(1.0);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    EXPECT_EQ(events, (std::vector<std::string>{"onAdLoaded", "onAdOpened", "onAdClosed"}));
    EXPECT_EQ(ads.Recorder().Count("admob event onAdClosed"), 1);

    // Nothing loaded: showing does nothing; without fill the load fails.
    adMob.ShowInterstitial();
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    Use("fill=0,load-delay=0.2");
    // A load that fails takes its delay too, so the event is looked for after 0.3 s, past the 0.2
    // s set above.
    adMob.LoadInterstitial();
    w.Advance(0.3);
    EXPECT_EQ(events.back(), "onAdFailedToLoad No fill");
}

TEST_F(AdsServiceTest, TheFullScreenAdTakesEveryTouchAndItsCloseControlClosesIt) {
    test::Probe::Journal().clear();
    // Anchors from 0 to 1 with size 0 stretch the button over the whole canvas, so a tap that no
    // ad takes reaches it and shows up as a ping.
    const Json scene = {
        {"objects",
         {{{"id", "probe"}, {"name", "probe"}, {"components", {{{"type", "Probe"}}}}},
          {{"id", "canvas"},
           {"name", "Canvas"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"id", "button"},
              {"name", "button"},
              {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
              {"components",
               {{{"type", "Image"}},
                {{"type", "Button"},
                 {"onClick", {{{"target", "#probe"}, {"component", "Probe"}, {"method", "Ping"}}}}}}}}}}}}}};
    // The Probe type has to be registered before the scene text that names it is loaded.
    test::RegisterProbe();
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(scene.dump(), "test", &errors)) << (errors.empty() ? "" : errors[0]);
    // With auto-close=0 the ad stays up until it is closed by hand, so the taps below cannot miss
    // it.
    Use("fill=1,load-delay=0.1,auto-close=0");
    Listen();
    w.Step();
    TapScreen(Screen() / 2.0f);
    EXPECT_EQ(Pings(), 1);

    adMob.LoadInterstitial();
    w.Advance(0.2);
    adMob.ShowInterstitial();
    // The ad lies over the button now, so this tap must not add a ping.
    TapScreen(Screen() / 2.0f);
    // The close control by its path, as a script taps it.
    GameObject* close = FindScriptObject("TestAd/View/Close", true);
    ASSERT_NE(close, nullptr);
    // WorldToScreen counts y from the bottom and CloseControlRect from the top, so y is flipped
    // for the comparison and again for the tap.
    const glm::vec2 at = test::TestWorld::WorldToScreen(glm::vec2(close->GetTransform().Position()));
    EXPECT_NEAR(at.x, CloseControl().x, 1.0f);
    EXPECT_NEAR(Screen().y - at.y, CloseControl().y, 1.0f);
    TapScreen({at.x, Screen().y - at.y});
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    w.Step();
    EXPECT_EQ(events.back(), "onAdClosed");

    TapScreen(Screen() / 2.0f);
    EXPECT_EQ(Pings(), 2);
}

TEST_F(AdsServiceTest, TheTestAdIsDrawnAboveTheSceneAndTheBannerAlongTheTop) {
    Use("fill=1,load-delay=0.1,auto-close=0");
    Listen();
    adMob.ShowBannerRelative(AdSize::SmartBanner, AdPosition::TopCenter, 0, "defaultBanner");
    EXPECT_TRUE(ads.BannerShown());
    w.Step();
    const Bitmap banner = w.render().Capture();
    // Two pixels below the top edge, in the middle: high red and green with little blue tell the
    // yellowish banner from the scene.
    const auto strip = banner.At(banner.width / 2, 2);
    EXPECT_GT(strip[0], 200);
    EXPECT_GT(strip[1], 150);
    EXPECT_LT(strip[2], 120);

    adMob.LoadInterstitial();
    w.Advance(0.2);
    adMob.ShowInterstitial();
    w.Step();
    const Bitmap shown = w.render().Capture();
    const glm::vec2 close = CloseControl();
    // Left of the "X", inside the control.
    const auto red = shown.At(static_cast<int>(close.x) - 30, static_cast<int>(close.y));
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 140);
    // The backdrop covers the banner too.
    const auto corner = shown.At(2, 2);
    EXPECT_LT(corner[0], 60);

    adMob.RemoveBanner("defaultBanner");
    EXPECT_FALSE(ads.BannerShown());
}

TEST_F(AdsServiceTest, VideosReportHowTheyEnded) {
    Use("fill=1,load-delay=0.2,auto-close=0.5,reward=finish");
    vexa.Initialize("1486550", false);
    EXPECT_FALSE(vexa.IsReady("rewardedVideo"));
    w.Advance(0.25);
    ASSERT_TRUE(vexa.IsReady("rewardedVideo"));
    ASSERT_TRUE(vexa.IsReady());
    EXPECT_FALSE(vexa.IsReady("noSuchPlacement"));

    std::vector<ShowResult> results;
    ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    vexa.Show("rewardedVideo", options);
    EXPECT_EQ(ads.Showing(), FullScreenAd::RewardedVideo);
    EXPECT_FALSE(vexa.IsReady());
    w.Advance(0.6);
    // The first video ran out after 0.5 s and reports Finished, as reward=finish asks. This call
    // comes before the next one has loaded for 0.2 s, so it reports Failed. A further 0.25 s later
    // a video is ready again, and closing it by hand gives Skipped.
    vexa.Show("rewardedVideo", options);
    w.Step(2);
    w.Advance(0.25);
    vexa.Show("rewardedVideo", options);
    ads.ClickClose();
    w.Step(2);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Failed, ShowResult::Skipped}));

    // The plain video is separate from the rewarded one and has not been shown yet, so it is still
    // loaded only two frames after the other closed.
    vexa.Show();
    EXPECT_EQ(ads.Showing(), FullScreenAd::Video);
}

TEST(AdBridges, WithoutAnAdServiceNothingIsEverReady) {
    Engine engine;
    EXPECT_FALSE(AdMobBridge::Instance().IsInterstitialReady());
    EXPECT_FALSE(VexaAds::Instance().IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    VexaAds::Instance().Show("rewardedVideo", options);
    // Even a failure is not reported inside Show; the callback waits for the next Tick, so the
    // caller's own code is finished by then.
    EXPECT_TRUE(results.empty());
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

} // namespace
} // namespace sudsy
