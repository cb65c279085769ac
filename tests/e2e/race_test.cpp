#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "race/level_manager.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// The shipped race scene: holding the right arrow rides the first track's opening, over its first hill, picking up
// the coins on the way, without a crash and on the ground.
TEST(RaceTest, TheFirstTrackRidesOnTheRightArrow) {
    test::TestWorld w;
    ASSERT_TRUE(w.LoadScene("Level1"));
    w.Step();
    ASSERT_TRUE(LevelManager::Instance && LevelManager::Instance->CurrentBike);
    Input::InjectKey(Key::RightArrow, true);
    w.Advance(12.0);
    Input::InjectKey(Key::RightArrow, false);
    const GameObject& bike = LevelManager::Instance->CurrentBike->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_GT(bike.GetTransform().Position().x, 50.0f);
    EXPECT_GT(bike.GetTransform().Position().y, -0.5f) << "above the ground line";
    EXPECT_GE(Prefs::GetInt(PrefKeys::kCoins), 5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 3);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

} // namespace
} // namespace sudsy
