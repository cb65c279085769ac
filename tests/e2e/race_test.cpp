#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_player.h"
#include "core/pref_keys.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/level_manager.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

struct RaceRun {
    // Every value "totalLife" took, in order, from the race's start.
    std::vector<int> lives;
    std::string failure;
};

// Plays a shipped race script on the race scene from a fresh store, as `sudsy --headless --scene Level1 --script`
// does, stepping until it has finished (or failed).
RaceRun PlayRaceScript(TestWorld& w, const std::string& name) {
    RaceRun run;
    auto& script = w.engine().AddService(std::make_unique<ScriptPlayer>());
    std::string error;
    if (!script.Load((w.engine().AssetRoot() / "race" / name).string(), error)) {
        run.failure = error;
        return run;
    }
    if (!w.LoadScene("Level1")) {
        run.failure = "Level1 does not load";
        return run;
    }
    for (int frame = 0; frame < 60 * 150 && !script.Finished() && !script.Failed(); ++frame) {
        w.Step();
        const int lives = Prefs::GetInt(PrefKeys::kTotalLife, -1);
        if (run.lives.empty() || run.lives.back() != lives) {
            run.lives.push_back(lives);
        }
    }
    if (script.Failed()) {
        run.failure = script.FailureMessage();
    } else if (!script.Finished()) {
        run.failure = "the script did not finish";
    }
    return run;
}

// The drive script rides the first track to the flag on the right arrow, over its hills, the ramp and the spikes
// behind it, past both signal posts, picking up coins, without a crash.
TEST(RaceTest, TheDriveScriptRidesTheFirstTrackToTheFlag) {
    TestWorld w;
    const RaceRun run = PlayRaceScript(w, "drive_track0.txt");
    ASSERT_EQ(run.failure, "");
    EXPECT_THAT(run.lives, ::testing::ElementsAre(3));
    EXPECT_TRUE(GameObject::Find("LevelCompletePanel") != nullptr);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointX), 620.0f) << "the last signal post";
    EXPECT_GE(Prefs::GetInt(PrefKeys::kCoins), 10);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), Prefs::GetInt(PrefKeys::kCoins));
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The crash script comes too slowly over the first ramp three times and drops onto the spikes: each crash costs a
// life and reloads the race at the first signal post with the coins so far, the third ends in the game-over panel.
TEST(RaceTest, TheCrashScriptLosesThreeLivesAtTheSpikesAndReachesGameOver) {
    TestWorld w;
    const RaceRun run = PlayRaceScript(w, "crash_track0.txt");
    ASSERT_EQ(run.failure, "");
    EXPECT_THAT(run.lives, ::testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level1");
    GameObject* panel = GameObject::Find("GameOverPanel");
    ASSERT_TRUE(panel != nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointX), 45.0f) << "the first signal post";
    const int coins = Prefs::GetInt(PrefKeys::kCoins);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), coins);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// On every track the hurdle manager's stone drops onto the track at x 660.5 and stays on it until it is gone three
// seconds later, the clouds drifting with the camera wrap round and stay in the sky above the bike, and a bike
// riding backwards stops at the fence behind the start instead of falling off the world.
TEST(RaceTest, OnEveryTrackTheStoneLandsTheCloudsWrapAndTheBikeStaysOnTheTrack) {
    for (int track = 0; track < 3; ++track) {
        SCOPED_TRACE("track " + std::to_string(track));
        TestWorld w;
        Prefs::SetInt(PrefKeys::kBgNumber, track);
        ASSERT_TRUE(w.LoadScene("Level1"));
        w.Advance(3.5);
        const GameObject* stone = GameObject::Find("Stone(Clone)");
        ASSERT_TRUE(stone != nullptr) << "one dropped after a second";
        EXPECT_NEAR(stone->GetTransform().Position().x, 660.5f, 1.5f);
        EXPECT_GT(stone->GetTransform().Position().y, -0.2f) << "on the ground, not through it";
        EXPECT_LT(stone->GetTransform().Position().y, 1.0f) << "landed";
        // 8.5 s of drifting: without wrapping the cloud that started 3.4 units before the strip's end would be
        // far past it.
        w.Advance(5.0);
        // Their places in the strip that goes along with the camera.
        int clouds = 0;
        for (const GameObject* cloud : GameObject::FindGameObjectsWithTag("cloud")) {
            ++clouds;
            const float x = cloud->GetTransform().LocalPosition().x;
            EXPECT_GT(x, -6.0f) << cloud->Name();
            EXPECT_LT(x, 5.6f) << cloud->Name();
        }
        EXPECT_EQ(clouds, 3);
        LevelManager::Instance->CurrentBike->GetTransform().SetPosition({-18.0f, 1.0f, 0.0f});
        Input::InjectKey(Key::LeftArrow, true);
        w.Advance(3.0);
        Input::InjectKey(Key::LeftArrow, false);
        const glm::vec3 bike = LevelManager::Instance->CurrentBike->GetTransform().GetChild(0)->Position();
        EXPECT_GT(bike.x, -25.0f) << "at the wall";
        EXPECT_GT(bike.y, 0.0f) << "on the ground";
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }
}

} // namespace
} // namespace sudsy::test
