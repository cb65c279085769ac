/*
 * Loads a menu of four buttons and checks their bobbing, their locks and the delayed load of a
 * level. LoadMenu builds the scene and runs its first step; the level preference must be set
 * before that call. The tests then read button heights through Y and compare them with the
 * component's own random ranges and speeds.
 */
#include "flow/menu_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flow_test_support.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

using namespace flow_test;

class MenuManagerTest : public ::testing::Test {
protected:
    MenuManager* LoadMenu() {
        std::vector<Json> objects;
        for (int i = 0; i < 4; ++i) {
            // All buttons start at height 1, the centre of the bob in the checks below.
            objects.push_back(Obj("btn" + std::to_string(i), {{"position", {2 * i, 1, 0}}}));
            objects.push_back(Obj("lock" + std::to_string(i)));
        }
        objects.push_back(Obj("Menu", {{"components",
                                        {{{"type", "MenuManager"},
                                          {"isAnimationOn", true},
                                          {"levelNames", {"menu", "L1", "HomeTitle", "Level2"}},
                                          {"btns", Refs(Ids("btn", 4))},
                                          {"locks", Refs(Ids("lock", 4))}}}}}));
        EXPECT_TRUE(Load(w, Scene(objects), "levels"));
        w.Step();
        return Find(w, "Menu")->GetComponent<MenuManager>();
    }

    float Y(int n) { return Find(w, "btn" + std::to_string(n))->GetTransform().Position().y; }

    SceneRoot root;
    test::TestWorld w{root.Path()};
};

TEST_F(MenuManagerTest, EvenButtonsBobDownFirstAndOddOnesUp) {
    MenuManager* menu = LoadMenu();
    w.Step(5);
    const float t = static_cast<float>(Time::TimeSinceStart());
    // Below 3 the sine is positive, so the sign of the speed alone decides the side. With a range
    // of 0.2 and t = 1, speed -1 gives about 0.83 and speed 1 about 1.17.
    ASSERT_LT(t, 3.0f) << "sin(t) is still positive";
    for (int n = 0; n < 4; ++n) {
        const auto i = static_cast<std::size_t>(n);
        SCOPED_TRACE("button " + std::to_string(n));
        EXPECT_EQ(menu->randSpeeds[i], n % 2 == 1 ? 1.0f : -1.0f);
        EXPECT_GE(menu->randRanges[i], 0.2f);
        EXPECT_LE(menu->randRanges[i], 0.25f);
        EXPECT_EQ(menu->posY[i], 1.0f);
        EXPECT_NEAR(Y(n), 1.0f + menu->randRanges[i] * std::sin(menu->randSpeeds[i] * t), 1e-4f);
        EXPECT_EQ(Y(n) > 1.0f, n % 2 == 1);
    }
}

TEST_F(MenuManagerTest, LocksFollowTheLevelString) {
    Prefs::SetString("level", "1010");
    LoadMenu();
    for (int i = 0; i < 4; ++i) {
        const bool open = i % 2 == 0;
        EXPECT_EQ(Find(w, "lock" + std::to_string(i))->ActiveSelf(), !open) << i;
        EXPECT_EQ(Touchable(*Find(w, "btn" + std::to_string(i))), open) << i;
    }
}

TEST_F(MenuManagerTest, LoadLevelStopsTheBobClicksAndLoadsItsSceneAMomentLater) {
    MenuManager* menu = LoadMenu();
    // Waits past the 0.3 s the sound facade needs to find its player; the click would not be
    // counted otherwise.
    w.Advance(0.35);
    AudioRecorder::Clear();
    menu->LoadLevel(1);
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    // Read after the call, so any later movement of button 1 would show as a difference.
    const float stopped = Y(1);
    w.Advance(0.25);
    EXPECT_EQ(Y(1), stopped) << "the pressed button stops bobbing";
    EXPECT_NE(Y(0), 1.0f) << "the others go on";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "levels");
    // The level name at index 1 is loaded between 0.25 s and 0.35 s after the press.
    w.Advance(0.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "L1");
}

} // namespace
} // namespace sudsy
