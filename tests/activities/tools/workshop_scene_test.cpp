/*
 * Plays the workshop card from sorting to driving off, using touch drags on the real level scene.
 * The activities unlock one another, so PlayFirst runs the helpers Sort, Build, Screw and Hammer
 * in that order to reach the one under test. The helpers also wait out the animation after their
 * drags, because the next object to drag appears only when it is over. Tests then compare which
 * objects are shown, the popup text and the clips recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "activities/tools/level_card.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/audio/audio_recorder.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace sudsy::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The workshop card of the real level scene, played by touch as a child would. Each test plays the activities
// before its own quickly and then looks closely at its own.
class WorkshopSceneTest : public LevelCard<2> {
protected:
    // Lets 2.5 s pass before reading the popup, so it also moves the activity on. Checks on a
    // passing state have to come before it.
    std::string Said() {
        w.Advance(2.5);
        return Find("PopupText 2").GetComponent<Text>()->text;
    }
    // The clips the effect and one-shot sources were given since the last call.
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        // Take hands over the recorded events and leaves the recorder empty, so a second call sees
        // new sounds only.
        for (const auto& event : AudioRecorder::Take()) {
            if (event.kind == AudioEventKind::Play || event.kind == AudioEventKind::OneShot) {
                clips.push_back(std::filesystem::path(event.clip).stem().string());
            }
        }
        return clips;
    }

    // The digit after the dash decides the tray: pieces ending in 0 go with the bolts, those
    // ending in 1 with the nuts.
    void Sort() {
        for (const char* piece : {"0-0", "1-0"}) {
            Drag(piece, "BoltTray");
        }
        for (const char* piece : {"0-1", "1-1"}) {
            Drag(piece, "NutTray");
        }
        w.Advance(1.0);
    }
    void Build() {
        // Both wheels come first because the deck is refused until they are on.
        const char* const order[][2] = {{"0-0", "WheelSpot 0"},
                                        {"1-0", "WheelSpot 1"},
                                        {"0-1", "DeckSpot"},
                                        {"0-2", "SeatSpot"},
                                        {"0-3", "BarSpot"}};
        for (const auto& [piece, spot] : order) {
            Drag(piece, spot);
        }
        w.Advance(1.2);
    }
    void Screw() {
        for (const char* wheel : {"WheelSpot 0", "WheelSpot 1"}) {
            Drag("Screwdriver", wheel);
            // The screwdriver is hidden while a wheel turns. Without this wait the second drag
            // would have nothing to take hold of.
            w.Advance(2.2);
        }
    }
    void Hammer() {
        Drag("Hammer", "HammerSpot");
        w.Advance(3.0);
    }
    // Takes 0 to 4, the number of steps in the table; 2, for example, sorts and builds and stops
    // before the screws.
    void PlayFirst(int activities) {
        const std::function<void()> steps[] = {[this] { Sort(); }, [this] { Build(); }, [this] { Screw(); },
                                               [this] { Hammer(); }};
        for (int i = 0; i < activities; ++i) {
            steps[i]();
        }
    }
};

TEST_F(WorkshopSceneTest, SortTheBoltsAndNuts) {
    EXPECT_EQ(Said(), "Sort the bolts and nuts!");
    EXPECT_TRUE(Shown("WorkshopHand"));
    const glm::vec3 home = Find("0-1").GetTransform().Position();
    Drag("0-1", "BoltTray");
    w.Advance(0.5);
    EXPECT_NEAR(Find("0-1").GetTransform().Position().x, home.x, 1e-3) << "a nut does not go with the bolts";
    // Drops the sounds of the wrong drop, so the clank found below belongs to the right ones.
    AudioRecorder::Clear();
    Sort();
    EXPECT_THAT(Clips(), Contains("fx_clank"));
    // Four correct drops, four lines: the nut put into the bolt tray added none.
    EXPECT_EQ(w.CountLog("GId "), 4);
    EXPECT_FALSE(Shown("Trays"));
    EXPECT_TRUE(Shown("Ghosts"));
    EXPECT_EQ(Said(), "Build the scooter!");
}

TEST_F(WorkshopSceneTest, BuildTheScooterWheelsFirst) {
    PlayFirst(1);
    Drag("0-1", "DeckSpot");
    EXPECT_FALSE(Shown("Part 2")) << "the deck waits for the wheels";
    Build();
    for (Transform* part : Find("Scooter").GetTransform().Children()) {
        EXPECT_TRUE(part->GetGameObject().ActiveSelf()) << part->GetGameObject().Path();
    }
    EXPECT_TRUE(Shown("Screwdriver"));
    EXPECT_EQ(Said(), "Screw the wheels on!");
}

TEST_F(WorkshopSceneTest, ScrewTheWheelsOn) {
    PlayFirst(2);
    AudioRecorder::Clear();
    Drag("Screwdriver", "WheelSpot 0");
    EXPECT_TRUE(Shown("Turning 0"));
    EXPECT_FALSE(Shown("Screwdriver"));
    EXPECT_THAT(Clips(), Contains("fx_ratchet_loop"));
    w.Advance(2.2);
    EXPECT_FALSE(Shown("Turning 0"));
    // One wheel of two is done, so the next tool must stay hidden.
    EXPECT_FALSE(Shown("Hammer"));
    Drag("Screwdriver", "WheelSpot 1");
    w.Advance(2.2);
    EXPECT_FALSE(Shown("Screwdriver"));
    EXPECT_TRUE(Shown("Hammer"));
    EXPECT_EQ(Said(), "Now use the hammer!");
}

TEST_F(WorkshopSceneTest, KnockWithTheHammer) {
    PlayFirst(3);
    AudioRecorder::Clear();
    Drag("Hammer", "HammerSpot");
    EXPECT_TRUE(Shown("HammerAction"));
    EXPECT_THAT(Clips(), Contains("fx_hammer_loop"));
    w.Advance(3.0);
    EXPECT_FALSE(Shown("HammerAction"));
    EXPECT_TRUE(Shown("Brush"));
    EXPECT_EQ(Said(), "Paint it red!");
}

TEST_F(WorkshopSceneTest, PaintInsideTheLinesThenItDrivesOff) {
    PlayFirst(4);
    AudioRecorder::Clear();
    // The brush stops at the edge of the deck's area, however far the finger goes.
    w.Drag(glm::vec2(Find("Brush").GetTransform().Position()), {0.0f, 5.0f}, 10);
    EXPECT_LT(Find("Brush").GetTransform().Position().y, -0.6f);
    // To and fro along the deck until the paint is on.
    for (int stroke = 0; stroke < 8 && Shown("Brush"); ++stroke) {
        Drag("Brush", stroke % 2 == 0 ? "DeckBare 0" : "DeckBare 3");
    }
    EXPECT_FALSE(Shown("Brush"));
    for (int i = 0; i < 4; ++i) {
        // The bare boards cover the paint, so alpha 0 on the four of them means the deck is fully
        // painted.
        EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(&Find("DeckBare " + std::to_string(i))), 0.0f) << i;
    }
    EXPECT_THAT(Clips(), Contains("fx_horn"));
    w.Advance(3.0);
    EXPECT_FALSE(Shown("Scooter")) << "it drove off";
    EXPECT_TRUE(Shown("NextButton"));
    EXPECT_EQ(Said(), "Hooray!");
}

} // namespace
} // namespace sudsy::test
