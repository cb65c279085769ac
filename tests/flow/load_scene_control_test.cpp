/*
 * Follows scene changes from the request to the loaded scene, with and without ads, promotion
 * panel, loading panel and sound. Where ads take part, Ads configures the service before the scene
 * is loaded, LoadScene starts the transition, and closing the promotion panel starts the final
 * delay. Most timing checks come in pairs, one just before a delay ends and one just after. The
 * world's active scene name, "test" until a load goes through, shows whether the change has
 * happened.
 */
#include "flow/load_scene_control.h"

#include <gtest/gtest.h>

#include "ads/ad_panel_control.h"
#include "ads/ads_test_support.h"
#include "flow/flow_test_support.h"
#include "flow/load_control.h"
#include "flow/switch_scene_cs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using namespace flow_test;
using namespace ads_test;

class LoadSceneControlTest : public ::testing::Test {
protected:
    SceneRoot root{{"menu", "L1"}};
    test::TestWorld w{root.Path()};

    // The reference belongs to the current scene and is looked up anew on each call; it must not
    // be kept across a scene change.
    LoadSceneControl& Transition() { return *Find(w, "transition")->GetComponent<LoadSceneControl>(); }
    bool Active(const std::string& name) { return Find(w, name)->ActiveSelf(); }
};

TEST_F(LoadSceneControlTest, WithoutAnAdTheLoadingPanelStaysFiveSecondsThenThePromotionPanelLeadsOn) {
    AdsService& ads = Ads("fill=0,load-delay=0.2");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    w.Step(2);
    EXPECT_EQ(ads.Recorder().Count("admob call ShowBannerRelative SmartBanner TopCenter 0 defaultBanner"), 1);

    Transition().LoadScene("menu");
    EXPECT_EQ(Transition().toBeloadScene, "menu");
    EXPECT_TRUE(Active("loadPanel"));
    EXPECT_EQ(ads.Recorder().Count("admob call RemoveBanner defaultBanner"), 1);
    // The two checks fall at 4.9 s and 5.1 s, around the five-second fallback that replaces the
    // loading panel with the promotion panel.
    w.Advance(4.9);
    EXPECT_TRUE(Active("loadPanel"));
    EXPECT_FALSE(Active("promo"));
    w.Advance(0.2);
    EXPECT_FALSE(Active("loadPanel"));
    EXPECT_TRUE(Active("promo"));

    Find(w, "promo")->GetComponent<AdPanelControl>()->CloseAndLoadScene();
    // Closing the panel does not load at once: the old scene is still active after 0.45 s and gone
    // after 0.55 s.
    w.Advance(0.45);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "test");
    w.Advance(0.1);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "menu");
}

TEST_F(LoadSceneControlTest, AnInterstitialClosingAfterTwoSecondsOpensThePromotionPanelRightAway) {
    AdsService& ads = Ads("fill=1,load-delay=0.5,auto-close=2");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    // Loaded during the first scene and kept for the first transition.
    w.Advance(1.0);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);

    Transition().LoadScene("menu");
    EXPECT_EQ(ads.Showing(), FullScreenAd::Interstitial);
    // The ad closes itself after 2 s, so the checks at 1.9 s and 2.05 s show that the promotion
    // panel follows the closing and does not wait for the five seconds.
    w.Advance(1.9);
    EXPECT_FALSE(Active("promo"));
    EXPECT_TRUE(Active("loadPanel"));
    w.Advance(0.15);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    EXPECT_TRUE(Active("promo"));
    EXPECT_FALSE(Active("loadPanel"));
}

TEST_F(LoadSceneControlTest, WithoutAPromotionPanelTheSceneJustLoadsAfterTheDelay) {
    AdsService& ads = Ads();
    TransitionOptions options;
    options.promotionPanel = false;
    options.loadPanel = false;
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(options), false)));
    w.Step();
    // Drops the calls made while the scene started, so the empty lists below speak for the
    // transition alone.
    ads.Recorder().Clear();

    Transition().LoadScene("menu");
    w.Advance(0.45);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "test");
    w.Advance(0.1);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "menu");
    EXPECT_TRUE(ads.Recorder().Lines("admob call Show").empty());
    EXPECT_TRUE(ads.Recorder().Lines("admob call RemoveBanner").empty());
}

TEST_F(LoadSceneControlTest, ThePromotionPanelOpenedTwiceStillLoadsTheSceneOnce) {
    Ads("fill=0");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    w.Step();
    Transition().LoadScene("menu");
    // Two direct calls stand for two triggers arriving for the same transition, while the
    // five-second fallback is still pending as a third.
    Transition().LoadSceneAfterAdMobAd();
    Transition().LoadSceneAfterAdMobAd();
    EXPECT_TRUE(Active("promo"));
    EXPECT_FALSE(Active("loadPanel"));

    // Taken after the test scene was loaded, so the difference counts only loads caused by the
    // transition.
    const int loadsBefore = w.engine().GetScenes().LoadCount();
    Find(w, "promo")->GetComponent<AdPanelControl>()->CloseAndLoadScene();
    // The 5-second fallback comes due after the scene has gone: nothing more happens.
    w.Advance(6.0);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "menu");
    EXPECT_EQ(w.engine().GetScenes().LoadCount(), loadsBefore + 1);
}

TEST_F(LoadSceneControlTest, WithoutTheAdServiceTheTransitionStillReachesThePromotionPanel) {
    TransitionOptions options;
    options.adService = false;
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(options), false)));
    w.Step();
    EXPECT_TRUE(w.HasLog("exception occured"));

    Transition().LoadScene("menu");
    // With no ad service the panel opens within the call itself, without the five-second wait.
    EXPECT_TRUE(Active("promo"));
    Find(w, "promo")->GetComponent<AdPanelControl>()->CloseAndLoadScene();
    w.Advance(0.6);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "menu");
}

TEST_F(LoadSceneControlTest, LoadSceneWithAdsTakesTouchAwayAndHidesItselfOnceTheLoadIsAsked) {
    ASSERT_TRUE(
        Load(w, Scene({Obj("button", {{"components", {{{"type", "LoadSceneControl"}, {"delayTime", 0.3}}}}})}, false)));
    w.Step();
    GameObject* button = Find(w, "button");
    button->GetComponent<LoadSceneControl>()->LoadSceneWithAds("L1");
    EXPECT_FALSE(Touchable(*button));
    // At 0.25 s the 0.3 s delay is still running and the button visible; 0.1 s later the level has
    // replaced its scene.
    w.Advance(0.25);
    EXPECT_TRUE(button->ActiveSelf());
    w.Advance(0.1);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "L1");
}

TEST_F(LoadSceneControlTest, AdOpenedCountsOnItsLabel) {
    ASSERT_TRUE(Load(
        w,
        Scene({Obj("label", {{"components", {{{"type", "Text"}}}}}),
               Obj("t", {{"components", {{{"type", "LoadSceneControl"}, {"OPTxt", ComponentRef("label", "Text")}}}}})},
              false)));
    LoadSceneControl& control = *Find(w, "t")->GetComponent<LoadSceneControl>();
    control.AdOPened();
    control.AdOPened();
    EXPECT_EQ(Find(w, "label")->GetComponent<Text>()->text, "Ad Opened:2");
}

TEST_F(LoadSceneControlTest, TheSplashLoadsTheMenuAfterItsDelay) {
    ASSERT_TRUE(Load(w, Scene({Obj("splash", {{"components", {{{"type", "LoadControl"}, {"delay", 3}}}}})}, false)));
    // The delay is 3 s, checked at 2.95 s and 3.05 s.
    w.Advance(2.95);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "test");
    w.Advance(0.1);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "menu");
}

TEST_F(LoadSceneControlTest, SwitchSceneClicksAtOnceAndLoadsTheLevelLater) {
    std::vector<Json> objects = SoundObjects();
    // Index 1 is the SettingPanel in the list SoundObjects returns, so the switch shares an object
    // with the sound facade. Reordering that list would put the component on the wrong object.
    objects[1]["components"].push_back({{"type", "SwitchSceneCS"}});
    // The scene is assembled by hand because Scene would by default add the sound objects a second
    // time.
    ASSERT_TRUE(Load(w, Json{{"objects", objects}}));
    // The sound facade finds the player 0.3 s after it starts.
    w.Advance(0.4);
    AudioRecorder::Clear();

    Find(w, "SettingPanel")->GetComponent<SwitchSceneCS>()->LoadLevel("L1");
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    // The click is heard immediately, but the load comes between 0.25 s and 0.35 s after the call.
    w.Advance(0.25);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "test");
    w.Advance(0.1);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "L1");
}

TEST_F(LoadSceneControlTest, SwitchSceneWithoutSoundFacadeStillLoads) {
    ASSERT_TRUE(Load(w, Scene({Obj("switch", {{"components", {{{"type", "SwitchSceneCS"}}}}})}, false)));
    w.Step();
    Find(w, "switch")->GetComponent<SwitchSceneCS>()->LoadLevel("L1");
    w.Advance(0.4);
    EXPECT_EQ(w.engine().GetScenes().ActiveName(), "L1");
}

} // namespace
} // namespace sudsy
