/*
 * Drives the bike and track selection, the upgrade screen and the race scene end to end, through
 * taps on a simulated screen. A test makes a TestWorld, stores the prefs it needs, loads a scene
 * and steps some frames, then reads the outcome back from Prefs, label texts, object activity and
 * the active scene's name. Prefs go in before the load, because scenes read or reset them as they
 * start. The small helpers turn object paths into taps and checks, and most tests are built from
 * them.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/script_check.h"
#include "core/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/car_controller.h"
#include "race/level_manager.h"
#include "race/selection/selection.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// Both prefixes end in a slash so that a card's index can follow directly: kBikeCards +
// "1/BikeLock" is the lock on card 1.
constexpr const char* kBikeCards = "Canvas/BikePage/BikePageScroller/BikePageCards/";
constexpr const char* kTrackCards = "Canvas/TrackPage/TrackPageScroller/TrackPageCards/";
// What the shipped scene asks for the second bike.
constexpr int kBikePrice = 30;

// A name or a path from the root, as the demo script names objects.
GameObject* Path(const std::string& path) {
    GameObject* object = FindScriptObject(path, true);
    // EXPECT_NE records the failure but does not stop, so null still reaches the caller, which has
    // to check it before use.
    EXPECT_NE(object, nullptr) << path;
    return object;
}

// A missing object counts as inactive, so EXPECT_FALSE(Active(...)) also passes when the path
// matches nothing.
bool Active(const std::string& path) {
    GameObject* object = FindScriptObject(path, false);
    return object != nullptr && object->ActiveInHierarchy();
}

// The tap lands on the object's position, so whatever lies on top there receives it. The step
// afterwards gives the screen a frame to react before the caller checks. A failed ASSERT leaves
// only this helper, and the calling test runs on.
void TapOn(test::TestWorld& w, const std::string& path) {
    GameObject* object = Path(path);
    ASSERT_NE(object, nullptr);
    w.Tap(glm::vec2(object->GetTransform().Position()));
    w.Step();
}

// Neither the object nor its Text is checked for null, so call it only while a scene with
// CoinTotalText is loaded.
std::string CoinLabel() {
    return GameObject::Find("CoinTotalText")->GetComponent<Text>()->text;
}

void OpenSelection(test::TestWorld& w) {
    ASSERT_TRUE(w.LoadScene("Selection"));
    w.Step(2);
}

TEST(SelectionScreenTest, EnteringRestoresThreeLivesAndClearsTheRaceCoinsAndTheCheckpoint) {
    test::TestWorld w;
    // Stale values from a finished race, stored before the load so that the checks below can tell
    // a reset from a key that was never set.
    Prefs::SetInt(PrefKeys::kTotalLife, 0);
    Prefs::SetInt(PrefKeys::kCoins, 12);
    Prefs::SetFloat(PrefKeys::kCheckpointX, 190.0f);
    Prefs::SetFloat(PrefKeys::kCheckpointY, 2.0f);
    Prefs::SetInt(PrefKeys::kTotalCoins, 12);
    OpenSelection(w);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalLife), 3);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins), 0);
    // The -1 default separates a stored 0 from a missing key: the checkpoint has to be written as
    // 0, not just deleted.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointX, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kCheckpointY, -1.0f), 0.0f);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), 12) << "the coin total is the player's";
    EXPECT_EQ(CoinLabel(), "12");
    EXPECT_TRUE(Active("Canvas/BikePage"));
    EXPECT_FALSE(Active("Canvas/TrackPage"));
}

// A locked bike: short of coins the notice shows and nothing changes; with enough the price is taken, the lock goes
// and stays gone on the next visit.
TEST(SelectionScreenTest, ALockIsBoughtOnlyWithEnoughCoinsAndStaysBought) {
    const std::string lock = std::string(kBikeCards) + "1/BikeLock";
    struct Case {
        int coins;
        bool bought;
    };
    // One coin short, exactly the price, and more than the price: 29 buys nothing, while 30 and 50
    // both buy. Each case gets its own world.
    for (const Case c : {Case{kBikePrice - 1, false}, Case{kBikePrice, true}, Case{kBikePrice + 20, true}}) {
        SCOPED_TRACE(c.coins);
        test::TestWorld w;
        Prefs::SetInt(PrefKeys::kTotalCoins, c.coins);
        OpenSelection(w);
        TapOn(w, lock);
        // With 29 coins all 29 stay; with 30 the purchase leaves 0, and with 50 it leaves 20.
        const int left = c.bought ? c.coins - kBikePrice : c.coins;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), left);
        EXPECT_EQ(CoinLabel(), std::to_string(left));
        EXPECT_EQ(Active(lock), !c.bought);
        EXPECT_EQ(Active("EnoughCoins"), !c.bought);
        EXPECT_EQ(Prefs::GetInt("1BikeLock"), c.bought ? 1 : 0);
        // Bike and track locks have separate keys, so buying bike 1 must not open track 1.
        EXPECT_FALSE(Prefs::HasKey("1TrackLock"));
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kBikeNumber, -1), -1) << "the lock took the tap, not the card";
        if (!c.bought) {
            continue;
        }
        // A second tap on the lock in the frame it goes.
        GameObject* overlay = FindScriptObject(lock, false);
        // Unlock is given only the price, so the overlay is shown again and made the selected
        // object before the direct call, as it would be after a real tap.
        overlay->SetActive(true);
        EventSystem::Current()->SetSelectedGameObject(overlay);
        GameObject::Find("Selection")->GetComponent<Selection>()->Unlock(kBikePrice);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), left) << "a bought lock is not paid twice";
        EXPECT_FALSE(overlay->ActiveSelf());
        // The scene is loaded again in the same world, so the lock can stay hidden only because
        // the purchase was stored.
        OpenSelection(w);
        EXPECT_FALSE(Active(lock));
        EXPECT_EQ(CoinLabel(), std::to_string(left));
        // With the lock gone, the same card now takes the tap, stores its number and opens the
        // track page.
        TapOn(w, std::string(kBikeCards) + "1");
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kBikeNumber), 1);
        EXPECT_TRUE(Active("Canvas/TrackPage"));
    }
}

// The notice's video pays 100 coins once watched to the end and closes the notice; they buy the bike at once.
TEST(SelectionScreenTest, TheNoticesVideoPaysCoinsThatBuyTheBike) {
    test::TestWorld w;
    OpenSelection(w);
    w.Advance(1.5);
    const std::string lock = std::string(kBikeCards) + "1/BikeLock";
    TapOn(w, lock);
    ASSERT_TRUE(Active("EnoughCoins"));
    TapOn(w, "EnoughCoinsVideo");
    w.Advance(4.0);
    EXPECT_TRUE(w.HasLog("The ad was successfully shown."));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), 100);
    EXPECT_EQ(CoinLabel(), "100");
    EXPECT_FALSE(Active("EnoughCoins"));
    TapOn(w, lock);
    // The tap on the lock, refused before, now takes 30 of the 100 coins and leaves 70.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), 100 - kBikePrice);
    EXPECT_EQ(Prefs::GetInt("1BikeLock"), 1);
}

// The bike's and the track's numbers are stored and the race loads through the loading panel.
TEST(SelectionScreenTest, ABikeAndATrackAreStoredAndTheRaceLoadsThroughTheTransition) {
    test::TestWorld w;
    Prefs::SetInt(PrefKeys::kTotalCoins, 100);
    OpenSelection(w);
    TapOn(w, std::string(kBikeCards) + "0");
    // Bike 0 is a valid choice, so the default has to be something other than 0 to show that the
    // number was really stored.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kBikeNumber, -1), 0);
    ASSERT_TRUE(Active("Canvas/TrackPage"));
    TapOn(w, std::string(kTrackCards) + "2/TrackLock");
    EXPECT_EQ(Prefs::GetInt("2TrackLock"), 1);
    TapOn(w, std::string(kTrackCards) + "2");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kBgNumber, -1), 2);
    EXPECT_TRUE(Active("LoadingPanel"));
    // Waits for the close button for at most 60 * 20 = 1200 frames, so a panel that never opens
    // fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 20 && !Active("PromoClose"); ++frame) {
        w.Step();
    }
    TapOn(w, "PromoClose");
    w.Advance(1.0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level1");
    ASSERT_TRUE(LevelManager::Instance && LevelManager::Instance->CurrentBike);
    EXPECT_EQ(LevelManager::Instance->CurrentBike->Name(), "Bike 0 Red Rocket");
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The first press silences every sound the screen plays, the lasting music too; leaving brings them back.
TEST(SelectionScreenTest, TheSoundToggleSilencesTheScreenUntilItIsLeft) {
    test::TestWorld w;
    OpenSelection(w);
    GameObject* music = GameObject::Find("Music");
    ASSERT_NE(music, nullptr);
    AudioSource* source = music->GetComponent<AudioSource>();
    Image* toggle = GameObject::Find("SoundToggle")->GetComponent<Image>();
    TapOn(w, "SoundToggle");
    EXPECT_FALSE(source->Enabled());
    EXPECT_FALSE(GameObject::Find("UnlockSound")->GetComponent<AudioSource>()->Enabled());
    EXPECT_EQ(toggle->sprite->Path(), "art/ui_btn_sound_off.svg");
    TapOn(w, "SoundToggle");
    EXPECT_TRUE(source->Enabled());
    EXPECT_EQ(toggle->sprite->Path(), "art/ui_btn_sound_on.svg");
    // A third tap silences the screen again, so that leaving starts from the silenced state and
    // the last check proves the sound was restored.
    TapOn(w, "SoundToggle");
    TapOn(w, "HomeButton");
    w.Step(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "menu");
    // Music is looked up again by name, since the scene has changed and the earlier pointer may no
    // longer be the right one.
    EXPECT_TRUE(GameObject::Find("Music")->GetComponent<AudioSource>()->Enabled());
}

TEST(SelectionScreenTest, TheBackKeyAsksWhetherToLeaveTheGame) {
    test::TestWorld w;
    OpenSelection(w);
    // The key is held for one frame and then released, and the 30 frames after that give the exit
    // question time to appear.
    Input::InjectKey(Key::Escape, true);
    w.Step();
    Input::InjectKey(Key::Escape, false);
    w.Step(30);
    EXPECT_TRUE(Active("ExitBackdrop"));
}

// Screens at least twice as wide as they are tall raise both markers by one unit.
TEST(SelectionScreenTest, TheMarkersRiseOnlyOnVeryWideScreens) {
    // The ratios are about 1.78, 2.33 and 1.33, so only 2520x1080 reaches two and puts the markers
    // at -3 + 1 = -2.
    for (const auto& [size, rise] : {std::pair{glm::ivec2(1280, 720), 0.0f}, std::pair{glm::ivec2(2520, 1080), 1.0f},
                                     std::pair{glm::ivec2(1024, 768), 0.0f}}) {
        test::TestWorld w(SUDSY_TEST_ASSET_DIR, size);
        OpenSelection(w);
        for (const char* marker : {"StartPoint", "EndPoint"}) {
            EXPECT_FLOAT_EQ(GameObject::Find(marker)->GetTransform().Position().y, -3.0f + rise)
                << marker << " at " << size.x << "x" << size.y;
        }
    }
}

// The upgrade screen starts from the lowest levels; each button steps its value within its levels.
TEST(UpgradeScreenTest, PlusAndMinusStepEachUpgradeWithinItsLevels) {
    // What one upgrade should show: plus lists the values after three taps on Plus, where the
    // repeated last value proves the top is a limit, and minus is the value after one tap down
    // from there.
    struct Row {
        const char* key;
        int index;
        std::vector<int> plus;
        int minus;
    };
    const Row rows[] = {{PrefKeys::kSpeed, 0, {300, 400, 400}, 300},
                        {PrefKeys::kRotation, 1, {12, 14, 14}, 12},
                        {PrefKeys::kBrakePower, 2, {16, 18, 18}, 16}};
    test::TestWorld w;
    // A high level left in the store, which opening the screen must replace with the lowest, 200.
    Prefs::SetInt(PrefKeys::kSpeed, 400);
    ASSERT_TRUE(w.LoadScene("Upgrade"));
    w.Step(2);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kSpeed), 200);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kRotation), 10);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kBrakePower), 14);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const std::string n = std::to_string(row.index);
        TapOn(w, "Minus " + n);
        // The lowest level is the first plus value less one step: 300 - (400 - 300) = 200 for
        // speed, 12 - 2 = 10 for rotation and 16 - 2 = 14 for the brake.
        EXPECT_EQ(Prefs::GetInt(row.key), row.plus.front() - (row.plus[1] - row.plus[0])) << "already lowest";
        for (int expected : row.plus) {
            TapOn(w, "Plus " + n);
            EXPECT_EQ(Prefs::GetInt(row.key), expected);
            EXPECT_EQ(GameObject::Find("Value " + n)->GetComponent<Text>()->text, std::to_string(expected));
        }
        TapOn(w, "Minus " + n);
        EXPECT_EQ(Prefs::GetInt(row.key), row.minus);
    }
    TapOn(w, "BackButton");
    w.Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Selection");
}

// The race scene's bike takes its upgrade table's row and then the upgrade screen's levels when it wakes; stored
// levels outside the tables fall back to the nearest valid ones.
TEST(RaceUpgradesTest, TheBikeWakesWithItsTableRowAndTheStoredUpgrades) {
    struct Powers {
        float motorPower, maxSpeed, rotateForce, brakePower;
        bool logged;
    };
    // The first bike's powers after waking with these stored levels.
    const auto wake = [](int engine, int speed, int rotation, int brake) {
        // Each call uses a new world, so no case inherits another's levels. The checks in here are
        // EXPECTs because ASSERT cannot be used in a function that returns a value.
        test::TestWorld w;
        Prefs::SetInt(PrefKeys::EngineUpgrade(0), engine);
        Prefs::SetInt(PrefKeys::kSpeed, speed);
        Prefs::SetInt(PrefKeys::kRotation, rotation);
        Prefs::SetInt(PrefKeys::kBrakePower, brake);
        EXPECT_TRUE(w.LoadScene("Level1"));
        w.Step();
        const CarController* car = LevelManager::Instance ? LevelManager::Instance->Car() : nullptr;
        EXPECT_NE(car, nullptr);
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
        bool logged = false;
        for (const std::string& line : w.Logs()) {
            logged = logged || line.find("is not a level") != std::string::npos ||
                     line.find("is past the table") != std::string::npos;
        }
        // Without a car the result is all zeros, so the test reports failures instead of reading
        // through a null pointer.
        return car ? Powers{car->motorPower, car->maxSpeed, car->RotateForce, car->brakePower, logged} : Powers{};
    };
    // Nothing stored: the bike as made, row 0 of its table (rows 1 and 2 are 10 % and 20 % stronger).
    const Powers made = wake(0, 0, 0, 0);
    EXPECT_FALSE(made.logged);
    struct Case {
        const char* name;
        int engine, speed, rotation, brake;
        // The expected changes against the bike as made: a percentage for the engine row, then the
        // amounts for speed, rotation and brake. In the last case row 99 becomes row 2 with 20 %,
        // 999 becomes 400, -4 becomes 0 and 15 becomes 14.
        float enginePercent, speedUp, rotationUp, brakeUp;
        bool logged;
    };
    const Case cases[] = {
        {"the upgrade screen's top levels", 0, 400, 14, 18, 0.0f, 400.0f, 14.0f, 18.0f, false},
        {"the second table row", 1, 200, 10, 14, 10.0f, 200.0f, 10.0f, 14.0f, false},
        {"levels past everything", 99, 999, -4, 15, 20.0f, 400.0f, 0.0f, 14.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Powers p = wake(c.engine, c.speed, c.rotation, c.brake);
        // The percentage applies to the made power first and the speed level is added after it, so
        // row 1 with speed 200 gives made * 1.1 + 200.
        EXPECT_NEAR(p.motorPower, made.motorPower * (1.0f + c.enginePercent / 100.0f) + c.speedUp, 0.5f);
        // The speed level goes into the motor power, so the top speed stays as made.
        EXPECT_FLOAT_EQ(p.maxSpeed, made.maxSpeed);
        EXPECT_FLOAT_EQ(p.rotateForce, made.rotateForce + c.rotationUp);
        // The brake level is subtracted, unlike the others: a higher level gives a lower
        // brakePower.
        EXPECT_FLOAT_EQ(p.brakePower, made.brakePower - c.brakeUp);
        EXPECT_EQ(p.logged, c.logged);
    }
}

// The ways into the race and back: the home screen's race button, and the panels at the end of a race.
TEST(RaceRoadTest, TheHomeScreenLeadsToTheRaceScreensAndARaceLeadsBack) {
    test::TestWorld w;
    Prefs::SetInt(PrefKeys::kTerm, 1);
    ASSERT_TRUE(w.LoadScene("menu"));
    w.Advance(3.0);
    TapOn(w, "RaceButton");
    for (int frame = 0; frame < 60 * 20 && !Active("PromoClose"); ++frame) {
        w.Step();
    }
    TapOn(w, "PromoClose");
    w.Advance(1.0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Selection");

    // Each round loads the race afresh and shows the panel by hand, so no race has to be won or
    // lost to reach its button.
    for (const char* panel : {"LevelCompletePanel", "GameOverPanel"}) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(w.LoadScene("Level1"));
        w.Step();
        GameObject* shown = FindScriptObject(panel, false);
        ASSERT_NE(shown, nullptr);
        shown->SetActive(true);
        w.Step();
        TapOn(w, std::string(panel) == "GameOverPanel" ? "OverAgain" : "DoneAgain");
        w.Step(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Selection");
    }
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

} // namespace
} // namespace sudsy
