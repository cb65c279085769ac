/*
 * Plays the kitchen level by simulated touch, from washing vegetables to feeding the hippo, and
 * checks what is shown, said, heard and saved. Activities unlock one another, so PlayFirst() runs
 * the helpers Wash() to Plate() in order to bring the scene to the point a test needs. Objects are
 * looked up by name among the active ones, which makes visibility the main thing observed. Time
 * moves only when the tests advance the world, so the waits in the helpers are part of the play: a
 * following drag needs its objects to have appeared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "activities/tools/simple_drag_manager.h"
#include "behaviours/lip_control.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/audio/audio_recorder.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The kitchen card of the real level scene, played by touch as a child would. Each test plays the activities
// before its own quickly and then looks closely at its own.
class KitchenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetInt(PrefKeys::kGrade, 1);
        // Recording is on before the scene loads; the tests clear the recorder when they want only
        // later sounds.
        AudioRecorder::SetEnabled(true);
        // A failed load is fatal: the test body is skipped, while TearDown() still runs.
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(2.5);
    }
    void TearDown() override {
        AudioRecorder::Clear();
        AudioRecorder::SetEnabled(false);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }

    // Throws instead of returning null, so a drag or tap on something hidden ends the test with
    // the missing name. Use Shown() where absence is a valid answer.
    GameObject& Find(const std::string& name) {
        GameObject* found = GameObject::Find(name);
        if (!found) {
            throw std::runtime_error("no active object " + name);
        }
        return *found;
    }
    bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    // Both ends are looked up before the touch starts, so the target must already be active.
    void Drag(const std::string& from, const std::string& to) { w.DragObject(Find(from), Find(to), 20); }
    void Tap(const std::string& name) { w.Tap(glm::vec2(Find(name).GetTransform().Position())); }
    // The hippo's line once it has been typed out.
    std::string Said() {
        // Each call costs 2.5 seconds of scene time, so check short-lived states before asking for
        // the line.
        w.Advance(2.5);
        return Find("PopupText 1").GetComponent<Text>()->text;
    }
    SimpleDragManager& Plating() { return *Find("PlatingGame").GetComponent<SimpleDragManager>(); }
    // The clips the effect source was given since the last call.
    std::vector<std::string> EffectClips() {
        std::vector<std::string> clips;
        // Take() empties the recorder, so events of other kinds or voices are lost too. The stem
        // drops folder and extension, leaving a name such as "fx_chop_loop".
        for (const auto& event : AudioRecorder::Take()) {
            if (event.kind == AudioEventKind::Play && event.voice == "Effect1") {
                clips.push_back(std::filesystem::path(event.clip).stem().string());
            }
        }
        return clips;
    }

    void Wash() {
        for (int i = 0; i < 3; ++i) {
            Drag(std::to_string(i), "WashSpot " + std::to_string(i));
        }
        w.Advance(1.5);
    }
    void Cut() {
        Drag("Knife", "BoardSpot");
        w.Advance(3.0);
    }
    // Each portion takes two drags: one to load the spatula, and one to empty it into the bowl
    // after a short wait.
    void Carry() {
        for (int i : {2, 1, 0}) {
            Drag("Spatula", "Slices " + std::to_string(i));
            w.Advance(0.4);
            Drag("Spatula", "BowlSpot");
        }
        w.Advance(0.5);
    }
    void AddEgg() {
        Drag("Egg", "BowlSpot");
        w.Advance(1.0);
    }
    void Stir() {
        Drag("Whisk", "BowlSpot");
        w.Advance(3.5);
    }
    // The first tap lights the stove. The second counts only once the timer has run out, hence the
    // 5.2 seconds between them.
    void Cook() {
        Drag("BatterBowl", "PanSpot");
        Tap("Knob");
        w.Advance(5.2);
        Tap("Knob");
        w.Advance(1.5);
    }
    void Plate() {
        for (int i = 0; i < 3; ++i) {
            // The names have the form index-group; all three pancakes are in group 0.
            Drag(std::to_string(i) + "-0", "PlateSpot");
            w.Advance(0.8);
        }
    }

    // Plays the first `activities` activities of the kitchen, in order.
    void PlayFirst(int activities) {
        // The position in this array is the order of play. PlayFirst(0) plays nothing, and 7, the
        // length of the array, is the highest valid argument.
        const std::function<void()> steps[] = {[this] { Wash(); },   [this] { Cut(); },  [this] { Carry(); },
                                               [this] { AddEgg(); }, [this] { Stir(); }, [this] { Cook(); },
                                               [this] { Plate(); }};
        for (int i = 0; i < activities; ++i) {
            steps[i]();
        }
    }

    TestWorld w;
};

TEST_F(KitchenSceneTest, WashTheVegetables) {
    EXPECT_EQ(Said(), "Wash the vegetables in the water!");
    EXPECT_TRUE(Shown("KitchenHand"));
    EXPECT_FALSE(Shown("Hippo")) << "the kitchen brings its own hippo";
    const glm::vec3 home = Find("0").GetTransform().Position();
    // Let go away from its wash spot, the vegetable needs a moment to glide back before its place
    // is compared.
    w.Drag(glm::vec2(home), {0.0f, 0.0f});
    w.Advance(0.4);
    EXPECT_NEAR(Find("0").GetTransform().Position().x, home.x, 1e-3) << "a missed vegetable glides home";
    EXPECT_FALSE(Shown("Washed 0"));
    Wash();
    EXPECT_TRUE(Shown("Board"));
    EXPECT_TRUE(Shown("Knife"));
    EXPECT_EQ(Said(), "Cut them with the knife!");
}

TEST_F(KitchenSceneTest, CutThemWithTheKnife) {
    PlayFirst(1);
    // Drops the sounds of washing, so that the list below must hold the chopping loop alone.
    AudioRecorder::Clear();
    Drag("Knife", "BoardSpot");
    // Looked at before time advances, since the chopping object is gone 3 seconds later.
    EXPECT_TRUE(Shown("ChopAction"));
    EXPECT_THAT(EffectClips(), ElementsAre("fx_chop_loop"));
    w.Advance(3.0);
    EXPECT_FALSE(Shown("ChopAction"));
    EXPECT_FALSE(Shown("Whole 0"));
    EXPECT_TRUE(Shown("Slices 0"));
    EXPECT_EQ(Find("BowlCount").GetComponent<Text>()->text, "0/3");
    EXPECT_EQ(Said(), "Put the pieces in the bowl!");
}

TEST_F(KitchenSceneTest, CarryThePiecesIntoTheBowl) {
    PlayFirst(2);
    // Done by hand instead of with Carry(), to see the loaded spatula and the count after one
    // portion.
    Drag("Spatula", "Slices 2");
    EXPECT_FALSE(Shown("Slices 2"));
    EXPECT_TRUE(Shown("SpatulaTip"));
    w.Advance(0.4);
    Drag("Spatula", "BowlSpot");
    EXPECT_EQ(Find("BowlCount").GetComponent<Text>()->text, "1/3");
    // The bowl fills by count, not by the number of the slice: Slices 2 goes in first and shows up
    // as InBowl 0.
    EXPECT_TRUE(Shown("InBowl 0"));
    for (int i : {1, 0}) {
        Drag("Spatula", "Slices " + std::to_string(i));
        w.Advance(0.4);
        Drag("Spatula", "BowlSpot");
    }
    EXPECT_EQ(w.CountLog("Success"), 1);
    EXPECT_FALSE(Shown("Board"));
    EXPECT_TRUE(Shown("Egg"));
}

TEST_F(KitchenSceneTest, AddTheEgg) {
    // Includes adding the egg itself, as this test looks only at the result.
    PlayFirst(4);
    EXPECT_TRUE(Shown("EggInBowl"));
    EXPECT_FALSE(Shown("Egg"));
    EXPECT_TRUE(Shown("Whisk"));
    EXPECT_EQ(Said(), "Stir it with the whisk!");
}

TEST_F(KitchenSceneTest, StirWithTheWhisk) {
    PlayFirst(4);
    AudioRecorder::Clear();
    Drag("Whisk", "BowlSpot");
    EXPECT_TRUE(Shown("WhiskAction"));
    EXPECT_THAT(EffectClips(), ElementsAre("fx_whisk_loop"));
    w.Advance(3.5);
    EXPECT_TRUE(Shown("BatterBowl")) << "the stove's dish comes in";
    EXPECT_TRUE(Shown("Stove"));
    EXPECT_FALSE(Shown("BowlGroup"));
}

TEST_F(KitchenSceneTest, CookOnTheStove) {
    PlayFirst(5);
    Drag("BatterBowl", "PanSpot");
    EXPECT_TRUE(Shown("PanBatter"));
    EXPECT_TRUE(Shown("KnobArrow"));
    AudioRecorder::Clear();
    Tap("Knob");
    EXPECT_TRUE(Shown("StoveFire"));
    EXPECT_TRUE(Shown("CookLoader"));
    EXPECT_THAT(EffectClips(), ElementsAre("fx_sizzle_loop"));
    // Tapped again at once, while the timer is still running: the fire must stay on.
    Tap("Knob");
    EXPECT_TRUE(Shown("StoveFire")) << "the knob waits for the timer";
    w.Advance(5.2);
    EXPECT_TRUE(Shown("KnobArrow"));
    Tap("Knob");
    EXPECT_FALSE(Shown("StoveFire"));
    EXPECT_TRUE(Shown("PanCakes"));
    EXPECT_EQ(w.CountLog("Dish Cooked"), 1);
    std::vector<std::string> oneShots;
    // EffectClips() has already emptied the recorder, so this sees only what came after the stove
    // was lit. Contains() leaves room for other one-shots.
    for (const auto& event : AudioRecorder::Take()) {
        if (event.kind == AudioEventKind::OneShot) {
            oneShots.push_back(std::filesystem::path(event.clip).stem().string());
        }
    }
    EXPECT_THAT(oneShots, Contains("fx_timer_ding"));
}

TEST_F(KitchenSceneTest, PutThePancakesOnThePlate) {
    PlayFirst(6);
    EXPECT_EQ(Said(), "Put the pancakes on the plate!");
    // Fetched while PlatingGame is active, because Plating() would throw if it were hidden later.
    // The slots are still needed after the last pancake.
    const auto& slots = Plating().group0EndObjs;
    Drag("0-0", "PlateSpot");
    EXPECT_TRUE(slots[0]->ActiveSelf());
    EXPECT_FALSE(slots[1]->ActiveSelf());
    w.Advance(0.8);
    for (int i : {1, 2}) {
        Drag(std::to_string(i) + "-0", "PlateSpot");
        w.Advance(0.8);
    }
    EXPECT_TRUE(Shown("FeedFoods"));
    EXPECT_TRUE(Shown("TummyStars"));
    // The plate's slots are shown one by one while it fills, then hidden again when feeding
    // begins.
    EXPECT_FALSE(slots[0]->ActiveSelf()) << "the plated pancakes become the food";
}

TEST_F(KitchenSceneTest, FeedTheHippoWhoChewsAndSmiles) {
    PlayFirst(7);
    w.Advance(1.5);
    // Looks the mouth up afresh on each call, so it gives the sprite of the current frame.
    auto mouth = [this] { return ExtensionMethods::GetSprite(&Find("KitchenHippoMouth")); };
    const auto smile = Find("KitchenHippoMouth").GetComponent<LipControl>()->sprs0.at(0);
    for (int food = 0; food < 3; ++food) {
        SCOPED_TRACE(food);
        AudioRecorder::Clear();
        // The same name is used in all three rounds, so each needs another active "0" once the
        // last one is eaten.
        Drag("0", "MouthSpot");
        EXPECT_TRUE(Shown("FoodInMouth"));
        EXPECT_THAT(EffectClips(), ElementsAre("fx_munch_loop"));
        bool chewed = false;
        // Stepped frame by frame because the mouth may be back at the smile sprite at any one
        // moment; a single differing frame is enough.
        for (int frame = 0; frame < 30; ++frame) {
            w.Step();
            chewed = chewed || mouth() != smile;
        }
        EXPECT_TRUE(chewed) << "the mouth moves while it eats";
        w.Advance(5.0);
        EXPECT_FALSE(Shown("FoodInMouth"));
        // After the last food the hippo speaks its thanks and the mouth may be moving, so the
        // smile is checked further down, once the line is over.
        if (food < 2) {
            EXPECT_EQ(mouth(), smile) << "and smiles when the food is gone";
        }
    }
    EXPECT_TRUE(Shown("NextButton"));
    EXPECT_TRUE(Shown("KitchenBadge"));
    EXPECT_EQ(Said(), "Yummy! Thank you!");
    EXPECT_EQ(mouth(), smile) << "a smile after its thanks";
    // The default "absent" tells a value that was never saved from one saved wrongly.
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevelFin, "absent"), "0100");
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevel, "absent"), "1010");
}

} // namespace
} // namespace sudsy::test
