#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "race/level_manager.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// The shipped race scene: holding the right arrow rides the first track to the flag, over its hills, the ramp and the
// spikes behind it, past both signal posts, picking up coins, without a crash.
TEST(RaceTest, TheFirstTrackIsRiddenToTheFlagOnTheRightArrow) {
    test::TestWorld w;
    ASSERT_TRUE(w.LoadScene("Level1"));
    w.Step();
    ASSERT_TRUE(LevelManager::Instance && LevelManager::Instance->CurrentBike);
    Input::InjectKey(Key::RightArrow, true);
    w.Advance(12.0);
    const GameObject& bike = LevelManager::Instance->CurrentBike->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_GT(bike.GetTransform().Position().x, 50.0f);
    EXPECT_GT(bike.GetTransform().Position().y, -0.5f) << "above the ground line";
    w.Advance(48.0);
    Input::InjectKey(Key::RightArrow, false);
    w.Advance(2.5);
    EXPECT_NE(GameObject::Find("LevelCompletePanel"), nullptr);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointX), 190.0f);
    EXPECT_GE(Prefs::GetInt(PrefKeys::kCoins), 10);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), Prefs::GetInt(PrefKeys::kCoins));
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

} // namespace
} // namespace sudsy
