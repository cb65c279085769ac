/*
 * Tests how AdMobManager ties scene transitions to interstitial ads, on simulated networks with
 * chosen fill, load delay and closing time. A transition's LoadScene asks the manager for an ad;
 * the outcome, closed or given up after a fallback time, goes back to that transition, which then
 * opens its promotion panel. Settings must be in place before the load they are meant for, since
 * the manager preloads an ad as the scene starts. Delays are chosen so that simulated time falls
 * clearly before or after a load, a close or the fallback.
 */
#include "ads/admob_manager.h"

#include <gtest/gtest.h>

#include "ads/ads_test_support.h"
#include "flow/load_scene_control.h"
#include "platform/ads/admob_bridge.h"

namespace sudsy {
namespace {

using namespace flow_test;
using namespace ads_test;

class AdMobManagerTest : public ::testing::Test {
protected:
    // Must stay above `w`, whose initialiser takes its path: members are built in the order they
    // are declared.
    SceneRoot root{{"menu"}};
    test::TestWorld w{root.Path()};

    // Looked up afresh at each call, because the instance exists only once a scene with an
    // AdMobManager has been loaded.
    AdMobManager& Manager() { return *AdMobManager::Instance.get(); }
    LoadSceneControl& Transition() { return *Find(w, "transition")->GetComponent<LoadSceneControl>(); }
    bool PromoActive() { return Find(w, "promo")->ActiveSelf(); }
};

TEST_F(AdMobManagerTest, StartsTheBridgeAndPreloadsWithoutShowing) {
    AdsService& ads = Ads("fill=1,load-delay=0.5");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    w.Advance(1.0);
    const std::vector<std::string> expected = {
        "admob call SetInterstitialEventHandler",
        "admob call Initialize ca-app-pub-3940256099942544/6300978111 ca-app-pub-3940256099942544/1033173712",
        "admob call SetTesting false",
        "admob call SetGender male",
        "admob call LoadInterstitial",
    };
    const std::vector<std::string> calls = ads.Recorder().Lines("admob call");
    ASSERT_GE(calls.size(), expected.size());
    // Compares the first five calls, order included, and lets further ones follow. The size check
    // above keeps `begin() + 5` inside the vector.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5), expected);
    EXPECT_TRUE(w.HasLog("admob inited -------------"));
    EXPECT_TRUE(w.HasLog("handler onAdmobEvent---onAdLoaded   "));
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    EXPECT_TRUE(Manager().isStart);
    // The ad service survives as a root object.
    EXPECT_EQ(Find(w, "AdMob")->GetTransform().Parent(), nullptr);
}

TEST_F(AdMobManagerTest, AnAdLoadingWithinTheFallbackDropsItAndTheSceneWaitsForTheClose) {
    // With no fill the preload fails, so no ad is ready when the transition asks and the new
    // settings below decide what happens.
    AdsService& ads = Ads("fill=0,load-delay=0.5,auto-close=0");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    w.Advance(1.0);
    // From now on an interstitial takes 3 s to load and stays until closed.
    Ads("fill=1,load-delay=3,auto-close=0");

    Transition().LoadScene("menu");
    EXPECT_FALSE(Manager().isStart);
    EXPECT_TRUE(Manager().IsInvoking("AdFailCheck"));
    EXPECT_EQ(Manager().loadCtrl.get(), &Transition());
    // Just past the 3 s load: the ad is up and the pending fallback check has been cancelled.
    w.Advance(3.1);
    EXPECT_EQ(ads.Showing(), FullScreenAd::Interstitial);
    EXPECT_FALSE(Manager().IsInvoking("AdFailCheck"));
    // Now 8.1 s after the request, well past the fallback time. The panel staying closed proves
    // that the transition waits for the ad.
    w.Advance(5.0);
    EXPECT_FALSE(PromoActive());

    EXPECT_TRUE(ads.ClickClose());
    w.Step(2);
    EXPECT_TRUE(PromoActive());
    EXPECT_TRUE(w.HasLog("handler onAdmobEvent---onAdClosed   "));
}

TEST_F(AdMobManagerTest, AfterTheFirstTransitionEveryLoadedAdIsShownAtOnce) {
    AdsService& ads = Ads("fill=1,load-delay=0.5,auto-close=1");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false)));
    // The preload takes 0.5 s, so an ad is ready before the transition asks for one.
    w.Advance(1.0);
    Transition().LoadScene("menu");
    // The load asked for meanwhile finishes while the first ad is up, so it waits.
    w.Advance(1.1);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    EXPECT_TRUE(PromoActive());
    // Uses up the ad that loaded in the meantime; it closes by itself after 1 s. What appears next
    // can then only come from the new load.
    AdMobBridge::Instance().ShowInterstitial();
    w.Advance(1.1);

    AdMobBridge::Instance().LoadInterstitial();
    w.Advance(0.6);
    // Nobody called ShowInterstitial for this ad: the loaded event alone brought it up.
    EXPECT_EQ(ads.Showing(), FullScreenAd::Interstitial);
}

// No ad is ever shown in "Load", yet a transition there still ends: after the fallback time.
TEST_F(AdMobManagerTest, InTheLoadSceneNoAdShowsAndTheTransitionGoesOnAfterTheFallback) {
    AdsService& ads = Ads("fill=1,load-delay=0.5");
    ASSERT_TRUE(Load(w, Scene(TransitionObjects(), false), "Load"));
    w.Advance(1.0);
    // Forgets the start-up calls, so the check below sees just what this transition asks for.
    ads.Recorder().Clear();

    Transition().LoadScene("menu");
    EXPECT_TRUE(ads.Recorder().Lines("admob call ShowInterstitial").empty()) << "no interstitial is asked for";
    EXPECT_EQ(Manager().loadCtrl.get(), &Transition());
    EXPECT_TRUE(Find(w, "loadPanel")->ActiveSelf());
    // A loaded event is not shown, and does not drop the fallback.
    AdMobBridge::Instance().LoadInterstitial();
    w.Advance(1.0);
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
    EXPECT_FALSE(PromoActive());
    // 1.0 + 4.1 = 5.1 s after the request, just past the fallback. At 1.0 s the panel was still
    // closed.
    w.Advance(4.1);
    EXPECT_TRUE(PromoActive());
    EXPECT_FALSE(Find(w, "loadPanel")->ActiveSelf());
    EXPECT_EQ(ads.Showing(), FullScreenAd::None);
}

// The ad's outcome goes back to the transition that asked, not to the first one of the scene.
TEST_F(AdMobManagerTest, TheOutcomeGoesBackToTheTransitionThatAsked) {
    Ads("fill=0");
    std::vector<Json> objects = TransitionObjects();
    // Leaves out a second ad service, so both transitions share one manager, and adds "2" to the
    // ids to keep them apart.
    for (Json& o : TransitionObjects({.adService = false, .suffix = "2"})) {
        objects.push_back(o);
    }
    ASSERT_TRUE(Load(w, Scene(objects, false)));
    w.Advance(1.0);
    LoadSceneControl& second = *Find(w, "transition2")->GetComponent<LoadSceneControl>();
    second.LoadScene("menu");
    EXPECT_EQ(Manager().loadCtrl.get(), &second);
    // With no fill there is no ad to close, so the fallback has to end the transition.
    w.Advance(5.1);
    EXPECT_TRUE(Find(w, "promo2")->ActiveSelf());
    EXPECT_FALSE(Find(w, "loadPanel2")->ActiveSelf());
    EXPECT_FALSE(PromoActive()) << "the other transition stays as it is";
}

TEST_F(AdMobManagerTest, ACopyInALaterSceneRemovesItselfAndTheFirstIdentifiersStay) {
    AdsService& ads = Ads();
    std::vector<Json> first = {
        Obj("AdMob", {{"components", {{{"type", "AdMobManager"}, {"bannerId", "first-banner"}}}}})};
    ASSERT_TRUE(Load(w, Scene(first, false), "one"));
    AdMobManager* survivor = AdMobManager::Instance.get();
    std::vector<Json> second = {
        Obj("AdMob2", {{"components", {{{"type", "AdMobManager"}, {"bannerId", "second-banner"}}}}})};
    ASSERT_TRUE(Load(w, Scene(second, false), "two"));
    // Gives the surplus copy frames in which to remove itself before the lookup below.
    w.Step(2);

    EXPECT_EQ(AdMobManager::Instance.get(), survivor);
    EXPECT_EQ(Find(w, "AdMob2"), nullptr);
    EXPECT_EQ(ads.Recorder().Lines("admob call Initialize").size(), 1u);
    // One Initialize call, carrying the first banner id: the later copy neither started the bridge
    // again nor changed its identifiers.
    EXPECT_EQ(ads.Recorder().Lines("admob call Initialize")[0].find("first-banner") != std::string::npos, true);
}

} // namespace
} // namespace sudsy
