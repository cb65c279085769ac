/*
 * Loads a generated home scene and checks its intro, card locks, reveals, title, sparkles and the
 * ways out of it. HomeScene turns HomeOptions into JSON, LoadHome loads it and runs the first
 * step, and the tests then advance time to points before or after the intro. Progress lives in
 * preferences such as level, levelFin and Term, which outlast a reload within a test; they have to
 * be written before LoadHome. Sounds are counted from the recorder, which LoadHome clears on each
 * call.
 */
#include "flow/home_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow_test_support.h"
#include "platform/anim/particle_system.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

using namespace flow_test;

struct HomeOptions {
    int items = 4;
    float animTime = 0.2f;
    float delay = 0.1f;
    bool isMenu = false;
    bool isTitleAnim = false;
    bool withTransition = true;
};

// Since it neither plays on awake nor loops, a system found playing must have been started by the
// code under test.
Json Particle(const std::string& id) {
    return Obj(id, {{"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"looping", false}}}}});
}

// Items card<i> at (3i, 0) fly in from (3i - 10, 0); four cards with buttons, locks, reveal particles and a show
// group each (group <i> holds show<i>a and show<i>b, inactive); a terms panel; three sparkles under "sparkles".
Json HomeScene(const HomeOptions& o) {
    std::vector<Json> objects;
    // Both timing arrays need one entry per flying item, so they follow the item count, which may
    // be zero.
    std::vector<float> animTimes(static_cast<std::size_t>(o.items), o.animTime);
    std::vector<float> delays(static_cast<std::size_t>(o.items), o.delay);
    for (int i = 0; i < o.items; ++i) {
        const std::string n = std::to_string(i);
        objects.push_back(Obj("card" + n, {{"position", {3 * i, 0, 0}}}));
        objects.push_back(Obj("from" + n, {{"position", {3 * i - 10, 0, 0}}}));
    }
    Json home = {{"type", "HomeManager"},
                 {"isMenu", o.isMenu},
                 {"isTitleAnim", o.isTitleAnim},
                 {"Title", RefTo("title")},
                 {"termsPanel", RefTo("terms")},
                 {"termsPanelStartPos", RefTo("termsFrom")},
                 {"particleP", RefTo("sparkles")},
                 {"moveObjs", Refs(Ids("card", o.items))},
                 {"startPoses", Refs(Ids("from", o.items))},
                 {"animTimes", animTimes},
                 {"nextMoveObjDelayies", delays},
                 {"btns", Refs(Ids("btn", 4))},
                 {"locks", Refs(Ids("lock", 4))},
                 {"rewParticles", Refs(Ids("reveal", 4))}};
    // Buttons, locks and reveals number four whatever the item count is, because OpenCards always
    // reads four cards. Each pass also adds its show group to the home component, which therefore
    // has to be complete before it is copied into the Home object below.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        objects.push_back(Obj("btn" + n));
        objects.push_back(Obj("lock" + n));
        objects.push_back(Particle("reveal" + n));
        objects.push_back(Obj("show" + n + "a", {{"active", false}}));
        objects.push_back(Obj("show" + n + "b", {{"active", false}}));
        home["showGroup" + n] = Refs({"show" + n + "a", "show" + n + "b"});
    }
    objects.push_back(Obj("title", {{"position", {0, 2, 0}}}));
    objects.push_back(Obj("terms", {{"position", {0, 0, 0}}}));
    objects.push_back(Obj("termsFrom", {{"position", {0, -10, 0}}}));
    objects.push_back(Obj("sparkles", {{"children", {Particle("spark0"), Particle("spark1"), Particle("spark2")}}}));
    // Without the option the loadSceneCtrl field is left out altogether, which is how the reset
    // test gets a home that has no transition to go through.
    if (o.withTransition) {
        objects.push_back(Obj("loader", {{"components", {{{"type", "LoadSceneControl"}, {"delayTime", 0.5}}}}}));
        home["loadSceneCtrl"] = {{"object", "#loader"}, {"component", "LoadSceneControl"}};
    }
    objects.push_back(Obj("Home", {{"components", {home}}}));
    return Scene(objects);
}

class HomeManagerTest : public ::testing::Test {
protected:
    // The result points into the scene just loaded, so it must not be used after another load.
    // Failures are reported with EXPECT because a fatal assertion cannot be used in a function
    // that returns a value.
    HomeManager* LoadHome(const HomeOptions& options = {}) {
        AudioRecorder::Clear();
        EXPECT_TRUE(Load(w, HomeScene(options), "home"));
        w.Step();
        return Find(w, "Home")->GetComponent<HomeManager>();
    }

    // '1' for every card shown open: lock hidden and button touchable (both must agree).
    std::string OpenCards() {
        std::string open;
        for (int i = 0; i < 4; ++i) {
            const bool unlocked = !Find(w, "lock" + std::to_string(i))->ActiveSelf();
            EXPECT_EQ(unlocked, Touchable(*Find(w, "btn" + std::to_string(i)))) << "card " << i;
            open += unlocked ? '1' : '0';
        }
        return open;
    }

    bool Active(const std::string& name) { return Find(w, name)->ActiveSelf(); }

    // The root is declared before the world because the world is built from its path; members are
    // destroyed in reverse order, so the directory also outlives the world.
    SceneRoot root;
    test::TestWorld w{root.Path()};
};

TEST_F(HomeManagerTest, FirstRunOpensCardZeroAndShowsTheTermsOnce) {
    LoadHome();
    for (int i = 0; i < 4; ++i) {
        // One step after loading, only the first card has been switched on; the others wait for
        // their delays.
        EXPECT_EQ(Active("card" + std::to_string(i)), i == 0) << "cards fly in one after another";
    }
    EXPECT_FALSE(Active("terms"));

    w.Advance(0.45);
    EXPECT_TRUE(Active("terms")) << "the terms panel slides in after the last card";
    EXPECT_EQ(Prefs::GetInt("Term"), 1);
    EXPECT_EQ(OpenCards(), "1000");
    EXPECT_FALSE(Prefs::HasKey("level")) << "the level strings stay absent until a level is finished";
    EXPECT_FALSE(Prefs::HasKey("levelFin"));

    // The preferences are kept across this second load, so the stored Term value of 1 is what
    // keeps the panel hidden.
    LoadHome();
    w.Advance(0.6);
    EXPECT_FALSE(Active("terms")) << "the next visit keeps the terms hidden";
    EXPECT_EQ(OpenCards(), "1000");
}

TEST_F(HomeManagerTest, CardsShowTheirLocksFromTheFirstFrameAndRevealAfterTheIntro) {
    Prefs::SetString("level", "1100");
    LoadHome();
    EXPECT_EQ(OpenCards(), "1100") << "a card flying in already refuses touches or shows no padlock";
    EXPECT_EQ(Plays("revealSrc"), 0) << "the reveal belongs to the end of the intro";
    w.Advance(0.45);
    EXPECT_EQ(OpenCards(), "1100");
    // Two cards are open in "1100", which makes two reveal sounds.
    EXPECT_EQ(Plays("revealSrc"), 2);
}

TEST_F(HomeManagerTest, WithoutFlyInItemsTheLocksApplyAtOnce) {
    Prefs::SetString("level", "1100");
    // With no items there is no intro to wait for, so the locks are checked after the single step
    // inside LoadHome.
    LoadHome({.items = 0});
    EXPECT_EQ(OpenCards(), "1100");
}

TEST_F(HomeManagerTest, EveryOpenCardRevealsAndFinishedCardsShowTheirGroup) {
    struct Case {
        const char* level; // nullptr: absent
        const char* levelFin;
        const char* open;
        const char* finished;
    };
    // The first row leaves both keys out and expects card 0 open and nothing finished. The others
    // separate open from finished: with "1111" and "0101" all four cards reveal, but only groups 1
    // and 3 are shown.
    const Case cases[] = {
        {nullptr, nullptr, "1000", "0000"},
        {"1100", "1000", "1100", "1000"},
        {"1111", "0101", "1111", "0101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level ? c.level : "absent") + " / " + (c.levelFin ? c.levelFin : "absent"));
        // Clears what the previous case stored, including the Term mark its intro left behind.
        Prefs::DeleteAll();
        if (c.level) {
            Prefs::SetString("level", c.level);
            Prefs::SetString("levelFin", c.levelFin);
        }
        LoadHome();
        w.Advance(0.45);
        EXPECT_EQ(OpenCards(), c.open);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            const bool open = c.open[i] == '1';
            const bool finished = c.finished[i] == '1';
            EXPECT_EQ(Find(w, "reveal" + n)->GetComponent<ParticleSystem>()->IsPlaying(), open) << "card " << i;
            EXPECT_EQ(Active("show" + n + "a"), finished) << "card " << i;
            EXPECT_EQ(Active("show" + n + "b"), finished) << "card " << i;
        }
        EXPECT_EQ(Plays("revealSrc"), static_cast<int>(std::count(c.open, c.open + 4, '1')))
            << "one reveal sound per open card";
    }
}

TEST_F(HomeManagerTest, SparklesComeFromTheChildrenOfParticleP) {
    HomeManager* home = LoadHome();
    ASSERT_EQ(home->particles.size(), 3u);
    EXPECT_EQ(home->particles[1].get(), Find(w, "spark1")->GetComponent<ParticleSystem>());
    // The first 0.45 s cover the intro and the next 0.25 s one sparkle period of 0.2 s. Which of
    // the three systems plays is left open, so the check below asks for at least one.
    w.Advance(0.45 + 0.25);
    const int playing = static_cast<int>(std::count_if(home->particles.begin(), home->particles.end(),
                                                       [](const Ref<ParticleSystem>& p) { return p->IsPlaying(); }));
    EXPECT_GE(playing, 1) << "a sparkle plays every 0.2 s once the intro is over";
}

// Cards fly from 10 units to the left of their place; how far past it they overshoot tells the ease curve.
TEST_F(HomeManagerTest, EachItemFliesInWithItsEaseCurve) {
    // The flight is told apart by its largest overshoot: under 0.01 units counts as Circ, under 2
    // as Back, and 2 or more as Elastic. A card that gets at most 1 unit past its place is thus a
    // Back.
    enum Curve { Circ, Back, Elastic };
    struct Case {
        bool isMenu;
        std::vector<Curve> curves;
    };
    // The home variant picks the curve by item index, so the order of this list matters: item 2 is
    // the only Elastic, and items 0, 1 and 9 are Circ. The menu variant uses Circ for all eleven.
    const Case cases[] = {
        {false, {Circ, Circ, Elastic, Back, Back, Back, Back, Back, Back, Circ, Back}},
        {true, std::vector<Curve>(11, Circ)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isMenu ? "menu variant" : "home variant");
        const int items = static_cast<int>(c.curves.size());
        // With no delay and a one-second flight, all items can be sampled in the same run of
        // frames. Ninety frames have to outlast the flight, since the resting places are checked
        // as well.
        LoadHome({.items = items, .animTime = 1.0f, .delay = 0.0f, .isMenu = c.isMenu});
        std::vector<float> overshoot(static_cast<std::size_t>(items), 0.0f);
        for (int frame = 0; frame < 90; ++frame) {
            w.Step();
            for (int i = 0; i < items; ++i) {
                // Subtracting the item's own place leaves its offset from there: card 2 rests at x
                // = 6, so x = 7 is an overshoot of 1. The offset is negative on the way in, so the
                // maximum stays at its initial 0 for a card that never passes its place.
                const float x = Find(w, "card" + std::to_string(i))->GetTransform().Position().x - 3.0f * i;
                overshoot[static_cast<std::size_t>(i)] = std::max(overshoot[static_cast<std::size_t>(i)], x);
            }
        }
        for (int i = 0; i < items; ++i) {
            const float x = overshoot[static_cast<std::size_t>(i)];
            const Curve seen = x < 0.01f ? Circ : x < 2.0f ? Back : Elastic;
            EXPECT_EQ(seen, c.curves[static_cast<std::size_t>(i)]) << "item " << i << " overshot by " << x;
            EXPECT_FLOAT_EQ(Find(w, "card" + std::to_string(i))->GetTransform().Position().x, 3.0f * i)
                << "item " << i << " ends on its place";
        }
    }
}

TEST_F(HomeManagerTest, TitlePopsUpAfterAMomentAndBobs) {
    LoadHome({.isTitleAnim = true});
    GameObject* title = Find(w, "title");
    EXPECT_EQ(title->GetTransform().LocalScale().x, 0.0f);
    // At 0.25 s the title is still at scale zero; the later wait covers the rest of the pause and
    // the whole growth.
    w.Advance(0.25);
    EXPECT_EQ(title->GetTransform().LocalScale().x, 0.0f);
    w.Advance(0.1 + 1.5);
    EXPECT_FLOAT_EQ(title->GetTransform().LocalScale().x, 1.0f);
    // The bob swings 0.5 units around the authored height of 2 and follows the global clock, so
    // the expected value has to be computed from the time of the last frame.
    const float expected = 2.0f + 0.5f * static_cast<float>(std::sin(2.0 * Time::TimeSinceStart()));
    EXPECT_NEAR(title->GetTransform().Position().y, expected, 1e-4f);
}

TEST_F(HomeManagerTest, TappingACardStoresTheGradeAndLoadsTheLevel) {
    HomeManager* home = LoadHome();
    home->LoadScene(2);
    EXPECT_EQ(Prefs::GetInt("Grade", -1), 2);
    // One step is enough here, although the scene has a transition with a delay of 0.5 s.
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "L1");
}

TEST_F(HomeManagerTest, ResetBringsBackEveryDefaultThenGoesToTheMenu) {
    struct Case {
        bool withTransition;
        double loadsAfter;
    };
    for (const Case& c : {Case{true, 0.5}, Case{false, 0.0}}) {
        SCOPED_TRACE(c.withTransition ? "through the transition" : "without a transition");
        HomeManager* home = LoadHome({.withTransition = c.withTransition});
        // Lets the intro run to its end, which stores the Term key; the test never sets that key
        // itself but expects it to be erased below.
        w.Advance(0.5);
        Prefs::SetString("level", "1111");
        Prefs::SetString("levelFin", "1111");
        Prefs::SetInt("Grade", 3);
        Prefs::SetString("Stars", "111111");
        Prefs::SetInt("CoinCount", 40);
        Prefs::SetFloat("BGMVolume", 0.2f);
        Prefs::SetInt("Vibrate", 0);
        Prefs::SetInt("TotalCoins", 500);
        Prefs::SetFloat("x", 12.5f);
        // Errors are counted from here on, so the check further down sees only those of the reset.
        w.ClearLogs();

        home->ResetAndLoadMenu();
        for (const char* key :
             {"level", "levelFin", "Grade", "Term", "Stars", "CoinCount", "BGMVolume", "Vibrate", "TotalCoins", "x"}) {
            EXPECT_FALSE(Prefs::HasKey(key)) << key;
        }
        EXPECT_EQ(Prefs::GetString("level", "1000"), "1000");
        EXPECT_EQ(Prefs::GetFloat("BGMVolume", 1.0f), 1.0f);
        // A reset without a transition logs an error yet still reaches the menu, at the next step.
        EXPECT_EQ(w.Errors().empty(), c.withTransition);

        if (c.loadsAfter > 0) {
            // Checks at 0.4 s and again at 0.55 s, on either side of the transition's 0.5 s.
            w.Advance(c.loadsAfter - 0.1);
            EXPECT_EQ(SceneManager::ActiveSceneName(), "home") << "the transition waits its delay";
            w.Advance(0.15);
        } else {
            w.Step();
        }
        EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
    }
}

TEST_F(HomeManagerTest, LearnMoreOpensThePrivacyPage) {
    HomeManager* home = LoadHome();
    UrlOpener::SetRecording(true);
    home->LearnMore();
    const auto opened = UrlOpener::Recorded();
    // Recording is switched off before the assertions, so that a failed ASSERT cannot leave it on
    // for later tests. The list was copied beforehand.
    UrlOpener::SetRecording(false);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, BuildSettings::PrivacyPolicyUrl());
    EXPECT_TRUE(opened[0].opened);
}

} // namespace
} // namespace sudsy
