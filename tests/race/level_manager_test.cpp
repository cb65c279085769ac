/*
 * Plays short races in a small scene written to a temporary folder and checks how lives, coins and
 * the checkpoint pass through the stored preferences. A test sets preferences first, then calls
 * Load, then Push; at 5 units/s the bike meets the coin, the post and the spikes in turn, so each
 * Advance picks the stage to look at. A crash reloads the scene or ends the race, and what
 * survives a reload has to come from the preferences. Objects are therefore looked up again after
 * each load.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"
#include "race/level_manager.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// A race scene in a folder of its own (so "reload the active scene" finds it): the bike floats (no gravity) and is
// pushed right at 5 units/s through a coin at x 3, a signal post at x 6 and a deadly hurdle at x 9.
constexpr const char* kRace = R"({"objects": [
  {"name": "TotalCoins", "position": [0, 20]},
  {"name": "Level", "components": [{"type": "LevelManager", "Bikes": ["#bikeA", "#bikeB"],
    "gameOverPanel": "#over", "LevelCompletePanel": "#done", "PausePanel": "#pause"}]},
  {"id": "over", "name": "GameOverPanel", "active": false},
  {"id": "done", "name": "CompletePanel", "active": false},
  {"id": "pause", "name": "PausePanel", "active": false},
  {"id": "bikeA", "name": "BikeA", "active": false, "children": [
    {"name": "Body", "tag": "Player", "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 0.5]},
      {"type": "CarController", "isMobile": true}, {"type": "BikeCollider"}],
     "children": [{"name": "Sensor", "tag": "Player", "position": [0, 0.5],
                   "components": [{"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]}]}]},
  {"id": "bikeB", "name": "BikeB", "active": false, "children": [
    {"name": "Body", "tag": "Player", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
      {"type": "BoxCollider2D"}, {"type": "CarController", "isMobile": true}, {"type": "BikeCollider"}]}]},
  {"name": "Coin", "tag": "coin", "position": [3, 1], "components": [
    {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true}, {"type": "Coins"}]},
  {"name": "Post", "tag": "signal", "position": [6, 1], "components": [
    {"type": "BoxCollider2D", "size": [0.5, 3], "isTrigger": true}],
   "children": [{"name": "Red"}, {"name": "Green", "active": false}]},
  {"name": "Spikes", "tag": "DeadHurdle", "position": [9, 1], "components": [
    {"type": "BoxCollider2D", "size": [0.5, 3], "isTrigger": true}]}
]})";

// Owns the scene folder and the world that runs on it. The constructor does not load the scene,
// which leaves room to store preferences first.
struct Race {
    std::filesystem::path root;
    std::unique_ptr<test::TestWorld> w;

    Race() {
        std::random_device seed;
        // The random suffix keeps runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("sudsy-race-" + std::to_string(seed()));
        std::filesystem::create_directories(root / "scenes");
        // The temporary stream is destroyed at the end of this statement, so the file is written
        // and closed before the world opens the folder.
        std::ofstream(root / "scenes" / "RaceTest.json") << kRace;
        w = std::make_unique<test::TestWorld>(root);
    }
    ~Race() {
        // The world goes first, so that nothing is still using the folder when it is deleted.
        w.reset();
        std::filesystem::remove_all(root);
    }
    // Returns void because ASSERT_TRUE can be used only in such functions. The extra step gives
    // the freshly loaded objects their first frame.
    void Load() {
        ASSERT_TRUE(w->LoadScene("RaceTest"));
        w->Step();
    }
    // The body is the first child of the chosen bike's outer object. It is fetched through
    // Instance on each call, since a reload replaces the objects and a kept pointer would be
    // stale.
    GameObject* Bike() { return &LevelManager::Instance->CurrentBike->GetTransform().GetChild(0)->GetGameObject(); }
    void Push() { Bike()->GetComponent<Rigidbody2D>()->SetVelocity({5.0f, 0.0f}); }
};

TEST(LevelManagerTest, AFirstRaceStartsWithThreeLivesAtTheOrigin) {
    Race r;
    r.Load();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 3);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kStart), 1);
    EXPECT_EQ(LevelManager::Instance->TotalLife, 3);
    // With no checkpoint stored, the bike is placed 1 above the origin.
    EXPECT_EQ(r.Bike()->GetTransform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(LevelManager::Instance->CurrentBike->Name(), "BikeA");
}

TEST(LevelManagerTest, ACoinAPostAndACrashAreStoredAndTheReloadPutsTheBikeBackAtThePost) {
    Race r;
    r.Load();
    r.Push();
    // The bike is now at x 5: past the coin at 3, with its front at 5.5 still short of the post's
    // edge at 5.75.
    r.w->Advance(1.0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins), 1) << "counted once, though two of the bike's colliders touch it";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), 1);
    // At x 8 the post is behind it, and its front at 8.5 has not yet reached the spikes' edge at
    // 8.75.
    r.w->Advance(0.6);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointX), 6.0f);
    // Find does not return inactive objects, so these two lines show that the lights have been
    // swapped.
    EXPECT_TRUE(GameObject::Find("Green") != nullptr);
    EXPECT_TRUE(GameObject::Find("Red") == nullptr);
    r.w->Advance(0.6);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 2);
    // One second of real time later the scene is loaded again: the bike 1 above the post, the coin kept.
    r.w->Advance(1.1);
    EXPECT_EQ(LevelManager::Instance->coinsCounter, 1);
    EXPECT_EQ(LevelManager::Instance->TotalLife, 2);
    // The new bike has no speed and no gravity, so it is still where the reload put it: the post's
    // x, and the post's y of 1 plus 1.
    EXPECT_NEAR(r.Bike()->GetTransform().Position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(r.Bike()->GetTransform().Position().y, 2.0f, 1e-4f);
}

TEST(LevelManagerTest, TheLastLifeEndsInTheGameOverPanelWithTimeAndCoins) {
    Race r;
    // Marks the race as already started; otherwise the stored single life would be replaced by the
    // three of a first race.
    Prefs::SetInt(PrefKeys::kStart, 1);
    Prefs::SetInt(PrefKeys::kTotalLife, 1);
    r.Load();
    r.Push();
    r.w->Advance(2.0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 0);
    // The game is frozen at the crash, so the wait for the panel has to run on real time.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    r.w->Advance(2.1);
    ASSERT_NE(GameObject::Find("GameOverPanel"), nullptr);
    // The front reaches the spikes after about 1.65 s, and the clock shows whole seconds.
    EXPECT_EQ(LevelManager::Instance->timerFormatted, "00:00:01");
    // Replay starts over: three lives, no coins, no checkpoint; the coin total stays.
    LevelManager::Instance->Replay();
    // The reload asked for by Replay takes effect with the next step.
    r.w->Step();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 3);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins), 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// Two lives left and a second crash while the race waits to reload after the first: the last life is gone, so the
// game-over panel comes and the pending reload does not start the race again with none.
TEST(LevelManagerTest, TheLastLifeLostDuringTheWaitToReloadEndsTheRace) {
    Race r;
    Prefs::SetInt(PrefKeys::kStart, 1);
    Prefs::SetInt(PrefKeys::kTotalLife, 2);
    r.Load();
    // Called directly, with no need to drive the bike into anything.
    LevelManager::Instance->GameOver();
    // Half of the one-second wait, so the reload is still pending when the next crash comes.
    r.w->Advance(0.5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 1);
    LevelManager::Instance->GameOver();
    // Long enough for both the old reload and the game-over panel to have come due.
    r.w->Advance(3.0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 0);
    EXPECT_NE(GameObject::Find("GameOverPanel"), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "still over, not reloaded";
}

TEST(LevelManagerTest, BadStoredValuesFallBackWithALogLine) {
    Race r;
    // Without this the race would count as a first one, and the stored values would not be put to
    // the test.
    Prefs::SetInt(PrefKeys::kStart, 1);
    Prefs::SetInt(PrefKeys::kBikeNumber, 7);
    Prefs::SetInt(PrefKeys::kTotalLife, -2);
    // The scene's one post is at x 6, so 99 matches none and the bike starts at the origin.
    Prefs::SetFloat(PrefKeys::kCheckpointX, 99.0f);
    r.Load();
    EXPECT_EQ(LevelManager::Instance->CurrentBike->Name(), "BikeA");
    EXPECT_TRUE(r.w->HasLog("LevelManager: stored BikeNumber 7 names no bike (there are 2); using 0"));
    EXPECT_EQ(LevelManager::Instance->TotalLife, 3);
    EXPECT_TRUE(r.w->HasLog("LevelManager: stored lives -2 are negative; using 3"));
    EXPECT_EQ(r.Bike()->GetTransform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(r.w->HasLog("LevelManager: the stored checkpoint names no signal post"));
}

TEST(LevelManagerTest, PauseStopsTheRaceAndResumeGoesOn) {
    Race r;
    r.Load();
    r.Push();
    r.w->Step(10);
    LevelManager::Instance->Pause();
    // Read after Pause, so that any later movement shows as a difference.
    const float x = r.Bike()->GetTransform().Position().x;
    r.w->Advance(1.0);
    EXPECT_FLOAT_EQ(r.Bike()->GetTransform().Position().x, x);
    EXPECT_NE(GameObject::Find("PausePanel"), nullptr);
    LevelManager::Instance->Resume();
    // No new Push: the bike still has the speed it had before the pause.
    r.w->Step(10);
    EXPECT_GT(r.Bike()->GetTransform().Position().x, x);
    EXPECT_EQ(GameObject::Find("PausePanel"), nullptr);
    // 3723.9 s is 1 * 3600 + 2 * 60 + 3.9; the fraction is cut off, not rounded up to 04.
    EXPECT_EQ(LevelManager::FormatRaceTime(3723.9), "01:02:03");
}

} // namespace
} // namespace sudsy
