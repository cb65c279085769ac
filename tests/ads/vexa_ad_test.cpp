/*
 * Runs a rewarded-video offer against a simulated ad service and checks what the player ends up
 * with: stored coins, label text, panel state and notice. Each test configures the service through
 * Ads before loading the scene, because the component starts the network as it wakes. Simulated
 * time then drives loading and closing, so the advances are chosen to fall just past or just short
 * of the configured delays. The coin total lives in Prefs under "TotalCoins", and the label is
 * expected to match it.
 */
#include "ads/vexa_ad.h"

#include <gtest/gtest.h>

#include "ads/ads_test_support.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using namespace flow_test;
using namespace ads_test;

// A rewarded-video offer: the component on "offer", its label, notice and two panels.
Json OfferScene() {
    return Scene({Obj("coins", {{"components", {{{"type", "Text"}}}}}), Obj("notice", {{"active", false}}),
                  Obj("panel1"), Obj("panel2"),
                  Obj("offer", {{"components",
                                 {{{"type", "VexaAd"},
                                   {"TotalCoins", ComponentRef("coins", "Text")},
                                   {"VideoNotAvailable", RefTo("notice")},
                                   {"Panel1", RefTo("panel1")},
                                   {"Panel2", RefTo("panel2")}}}}})},
                 false);
}

class VexaAdTest : public ::testing::Test {
protected:
    SceneRoot root{{"menu"}};
    // Built from root's path, so root must stay declared above it: members are constructed in
    // declaration order.
    test::TestWorld w{root.Path()};

    // Dereferences the lookup unchecked, so the tests stop with ASSERT_TRUE if the scene fails to
    // load.
    VexaAd& Offer() { return *Find(w, "offer")->GetComponent<VexaAd>(); }
    std::string Label() { return Find(w, "coins")->GetComponent<Text>()->text; }
    bool PanelsOpen() { return Find(w, "panel1")->ActiveSelf() && Find(w, "panel2")->ActiveSelf(); }
};

struct RewardCase {
    const char* name;
    const char* settings;
    // Closed with the close control instead of waiting for its end.
    bool closeEarly;
    int coins;
    bool panelsOpen;
    const char* log;
};

TEST(VexaAdResults, RewardedResults) {
    const RewardCase cases[] = {
        {"watched to the end", "load-delay=0.2,auto-close=1,reward=finish", false, 100, false,
         "The ad was successfully shown."},
        {"closed early", "load-delay=0.2,auto-close=5,reward=finish", true, 0, true,
         "The ad was skipped before reaching the end."},
        {"skipped by the network", "load-delay=0.2,auto-close=1,reward=skip", false, 0, true,
         "The ad was skipped before reaching the end."},
        {"failed", "load-delay=0.2,reward=fail", false, 0, true, "ERROR: The ad failed to be shown."},
    };
    // A paying case is followed by one expecting 0 coins, so the cases depend on a fresh root and
    // world each time.
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRoot root{{"menu"}};
        test::TestWorld world{root.Path()};
        AdsService& ads = Ads(c.settings);
        ASSERT_TRUE(Load(world, OfferScene()));
        world.Advance(0.3);
        Find(world, "offer")->GetComponent<VexaAd>()->ShowRewardedAd();
        if (c.closeEarly) {
            world.Advance(0.5);
            EXPECT_TRUE(ads.ClickClose());
        }
        // Outlasts the one-second auto-close. The case closed early has reached only 1.7 of its 5
        // seconds, so its result comes from the click.
        world.Advance(1.2);
        EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), c.coins);
        EXPECT_EQ(Find(world, "panel1")->ActiveSelf() && Find(world, "panel2")->ActiveSelf(), c.panelsOpen);
        EXPECT_TRUE(world.HasLog(c.log));
    }
}

TEST_F(VexaAdTest, TwoFinishedVideosPayTwiceAndTheLabelShowsTheStoredTotal) {
    Ads("load-delay=0.2,auto-close=0.5,reward=finish");
    // Stored before loading, so the first reward must add to it: 40 + 100 = 140, then 240.
    Prefs::SetInt("TotalCoins", 40);
    ASSERT_TRUE(Load(w, OfferScene()));
    w.Advance(0.3);
    Offer().ShowRewardedAd();
    w.Advance(0.6);
    EXPECT_EQ(Label(), "140");
    // The placement is ready again a load delay after the video.
    w.Advance(0.3);
    Offer().ShowRewardedAd();
    w.Advance(0.6);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 240);
    EXPECT_EQ(Label(), "240");
}

TEST_F(VexaAdTest, WithOnlyThePlainVideoReadyTheCoinsComeAtOnce) {
    AdsService& ads = Ads("fill=1,rewarded-fill=0,load-delay=0.2");
    ASSERT_TRUE(Load(w, OfferScene()));
    w.Advance(0.3);
    Offer().ShowRewardedAd();
    EXPECT_EQ(ads.Showing(), FullScreenAd::Video);
    // No time has passed since the request, so the coins are paid while the video is still
    // showing.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 100);
    EXPECT_EQ(Label(), "100");
    EXPECT_FALSE(PanelsOpen());
}

TEST_F(VexaAdTest, WithNothingReadyTheNoticeShowsForTwoRealSecondsEvenWhilePaused) {
    Ads("fill=0");
    ASSERT_TRUE(Load(w, OfferScene()));
    w.Step();
    // Must follow the load, since waking sets the scale back to 1.
    Time::SetTimeScale(0.0f);
    Offer().ShowRewardedAd();
    EXPECT_TRUE(Find(w, "notice")->ActiveSelf());
    w.Advance(1.9);
    EXPECT_TRUE(Find(w, "notice")->ActiveSelf());
    EXPECT_TRUE(PanelsOpen());
    // Brings the total to 2.1 seconds, just past the notice's two; the panels close along with it,
    // but no coins are paid.
    w.Advance(0.2);
    EXPECT_FALSE(Find(w, "notice")->ActiveSelf());
    EXPECT_FALSE(PanelsOpen());
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 0);
}

TEST_F(VexaAdTest, WakingPutsTheTimeScaleBackAndStartsTheNetwork) {
    AdsService& ads = Ads();
    w.Step();
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Load(w, OfferScene()));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // An exact count also catches a repeated initialization.
    EXPECT_EQ(ads.Recorder().Count("vexa call Initialize 1486550"), 1);
}

} // namespace
} // namespace sudsy
