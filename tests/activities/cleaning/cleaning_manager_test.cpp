/*
 * Drives a CleaningManager through complete scenes: Options picks the variant, Scene turns it into
 * JSON text, Load brings it up in a TestWorld, and injected pointer events then play the part of
 * the finger. Results are read back from object names, active flags, opacities, scales and log
 * lines, not from mocks. The drag tests cover dropping items on their targets. The cleaning tests
 * skip that stage and rub with one tool at a time, so time must pass after a hand-out before the
 * tool can be taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "activities/cleaning/cleaning_manager.h"
#include "core/extension_methods.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;

// 1 world unit is 108 canvas pixels at the camera's half-height of 5.
constexpr float kUnit = 108.0f;

// `extra` is pasted straight after the Image entry inside the components array, so it must be
// empty or start with a comma. Positions are given in world units: x = 5 becomes 540 canvas
// pixels.
std::string Piece(const std::string& id, float x, float y, const std::string& extra = "") {
    std::ostringstream out;
    out << R"({"id": ")" << id << R"(", "name": ")" << id << R"(", "rect": {"size": [100, 100], "position": [)"
        << x * kUnit << ", " << y * kUnit << R"(]}, "components": [{"type": "Image"})" << extra << "]}";
    return out.str();
}

// Builds on Piece by passing an EventTrigger as the extra component. The three method names are
// looked up on the object with id "game", so they must match the manager's own spelling, mixed
// upper and lower case included.
std::string Draggable(const std::string& id, float x, float y, const char* begin, const char* drag, const char* end) {
    return Piece(
        id, x, y,
        std::string(
            R"(, {"type": "EventTrigger", "BeginDrag": [{"target": "#game", "component": "CleaningManager", "method": ")") +
            begin + R"("}], "Drag": [{"target": "#game", "component": "CleaningManager", "method": ")" + drag +
            R"("}], "EndDrag": [{"target": "#game", "component": "CleaningManager", "method": ")" + end + R"("}]})");
}

// Tests set these with designated initializers, which must follow the order of declaration here.
// The group size is text, not a number, so that a malformed value such as "3a" can reach the
// manager.
struct Options {
    bool dragStage = true;
    bool proceedToClean = true;
    std::string order = "012";
    bool floorAtCentre = false;
    std::string secondGroupSize = "3";
};

// Five drag items in groups of 2 and 3 on the left, their two targets on the right, three tools near one dust,
// one water and one mud piece in the middle.
std::string Scene(const Options& o) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                          "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    // Rows run down from y = 3 in steps of 1.5, so item 3 sits at (-6, -1.5), with its counterpart
    // three units to the right.
    for (int i = 0; i < 5; ++i) {
        s << Draggable("item" + std::to_string(i), -6.0f, 3.0f - 1.5f * i, "beginDragItems", "onDragItems",
                       "EndDragItems")
          << ",";
        s << Piece("placed" + std::to_string(i), -3.0f, 3.0f - 1.5f * i) << ",";
    }
    s << Piece("target0", 5, 2) << "," << Piece("target1", 5, -2) << ",";
    // All five tools lie on the same spot, so a press at (1, 0) takes whichever one is active at
    // that moment.
    for (int t = 0; t < 5; ++t) {
        s << Draggable("tool" + std::to_string(t), 1.0f, 0.0f, "BeginClean", "onDrag", "EndClean") << ",";
    }
    // Water starts at opacity 0 because its tool brings it in, while dust and mud are there to be
    // rubbed away.
    s << Piece("dust", 0, 0, R"(, {"type": "CanvasGroup"})") << ","
      << Piece("water", 0, 0, R"(, {"type": "CanvasGroup", "alpha": 0})") << ","
      << Piece("mud", 0, 0, R"(, {"type": "CanvasGroup"})") << "," << Piece("popup", 0, 4) << ","
      << Piece("loader", 0, -4) << "," << Piece("bar", 0, -4) << ",";
    s << R"({"id": "count", "name": "count", "rect": {"size": [300, 80], "position": [0, 500]},
                           "components": [{"type": "Text"}]}]},
        {"id": "done", "name": "done", "components": [{"type": "Probe"}]},
        {"id": "game", "name": "game", "components": [{"type": "CleaningManager",
          "DragObjects": ["#item0", "#item1", "#item2", "#item3", "#item4"],
          "DragEndObjs": ["#placed0", "#placed1", "#placed2", "#placed3", "#placed4"],
          "DragHit": ["#target0", "#target1"], "dragItemsSeperator": ["2", ")"
      << o.secondGroupSize << R"("],
          "CleanObjects": ["#tool0", "#tool1", "#tool2", "#tool3", "#tool4"],
          "dust1": ["#dust"], "sprayWater": ["#water"], "dirtyMud": ["#mud"],)";
    // The key is left out altogether unless asked for. The commas around it are placed so that the
    // JSON stays valid either way.
    if (o.floorAtCentre) {
        s << R"("floorWater": ["#dust", "#mud"],)";
    }
    s << R"(
          "loader": "#loader", "bar": "#bar", "popup": "#popup", "dragCountText": "#count",)";
    // Booleans are written out as words, because a stream would print them as 1 and 0, which JSON
    // reads as numbers.
    s << R"("isDragObjAtStart": )" << (o.dragStage ? "true" : "false") << R"(, "proceedToClean": )"
      << (o.proceedToClean ? "true" : "false") << R"(, "cleaningOrder": ")" << o.order << R"(",
          "onCompleteDragItem": [{"target": "#done", "component": "Probe", "method": "Ping"}]}]}]})";
    return s.str();
}

class CleaningManagerTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function, not the test that called it, and `game` then
    // keeps its old value. The probe is registered before loading because the scene contains one,
    // and its shared journal is emptied so that earlier tests don't count. Calling it again in one
    // test replaces `game`.
    void Load(const Options& options) {
        RegisterProbe();
        Probe::Journal().clear();
        ASSERT_TRUE(w.LoadSceneText(Scene(options)));
        w.Step();
        game = GameObject::Find("game")->GetComponent<CleaningManager>();
    }
    // The index covers all groups, and `at` throws when it is out of range.
    GameObject* Item(int i) { return game->DragObjects.at(static_cast<std::size_t>(i)).get(); }
    GameObject* Tool(int i) { return game->CleanObjects.at(static_cast<std::size_t>(i)).get(); }
    std::string Count() { return GameObject::Find("count")->GetComponent<Text>()->text; }
    // Takes the tool handed out (it waits at (1, 0)) and rubs it back and forth next to the pieces at the centre:
    // about `events` drag events in all.
    void Rub(int events) {
        // The press gets a frame of its own, so the drag begins at the tool before the first move
        // arrives.
        Input::InjectPointerDown(TestWorld::WorldToScreen({1.0f, 0.0f}));
        w.Step();
        for (int i = 0; i < events; ++i) {
            // Even steps go to x = 0.7 and odd ones to 0.5, so the pointer really moves each time
            // and a frame passes for each move.
            Input::InjectPointerMove(TestWorld::WorldToScreen({i % 2 ? 0.5f : 0.7f, 0.0f}));
            w.Step();
        }
        Input::InjectPointerUp();
        w.Step();
    }

    TestWorld w;
    CleaningManager* game = nullptr;
};

TEST_F(CleaningManagerTest, NamesItemsByGroupAndDropsOnlyOnTheirOwnTarget) {
    Load({});
    EXPECT_EQ(Count(), "0/5") << "the counter shows how many parts there are from the start";
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(Item(i)->Name());
    }
    // The last number runs on across the groups: the first item of group 1 is called 2, not 0.
    EXPECT_THAT(names, ElementsAre("DragObjects-0-0", "DragObjects-0-1", "DragObjects-1-2", "DragObjects-1-3",
                                   "DragObjects-1-4"));
    EXPECT_EQ(game->DragHit[1]->Name(), "1");
    EXPECT_TRUE(w.HasLog("DRAG AND DROP STARTED"));

    const glm::vec3 home = Item(3)->GetTransform().Position();
    w.Drag(glm::vec2(home), {5.0f, 2.0f}); // group 0's target
    EXPECT_TRUE(Item(3)->ActiveSelf());
    EXPECT_GT(Item(3)->GetTransform().Position().x, home.x + 1.0f) << "a missed item glides home, not jumps";
    // 0.4 seconds is enough for the glide to finish.
    w.Advance(0.4);
    EXPECT_NEAR(Item(3)->GetTransform().Position().x, home.x, 1e-4);
    // Together with the later drop 1.9 units away, which is accepted, this pins the reach between
    // 1.9 and 2.05.
    w.Drag(glm::vec2(home), {5.0f - 2.05f, -2.0f}); // 2.05 units short of its own target
    EXPECT_EQ(game->dragCount, 0);
    // Taken again while it glides home, it still goes back to its true home after a second miss.
    w.Step(3);
    // The item is in mid-glide, so it is picked up where it is now. Were that point stored as its
    // home, the two checks below would fail.
    w.Drag(glm::vec2(Item(3)->GetTransform().Position()), {0.0f, -2.0f});
    w.Advance(0.4);
    EXPECT_NEAR(Item(3)->GetTransform().Position().x, home.x, 1e-4);
    EXPECT_NEAR(Item(3)->GetTransform().Position().y, home.y, 1e-4);

    w.Drag(glm::vec2(home), {5.0f - 1.9f, -2.0f});
    EXPECT_FALSE(Item(3)->ActiveSelf());
    // The counterpart is chosen by the item's overall index, 3, so its neighbour in the list must
    // stay hidden.
    EXPECT_TRUE(game->DragEndObjs[3]->ActiveSelf());
    EXPECT_FALSE(game->DragEndObjs[2]->ActiveSelf());
    EXPECT_EQ(Count(), "1/5") << "the counter counts out of the parts there are";
}

TEST_F(CleaningManagerTest, WithoutProceedToCleanTheDragStageEndsAlone) {
    Load({.proceedToClean = false});
    // The first two items belong to group 0 and the other three to group 1, in step with the sizes
    // "2" and "3".
    const glm::vec2 targets[] = {{5, 2}, {5, 2}, {5, -2}, {5, -2}, {5, -2}};
    for (int i = 0; i < 5; ++i) {
        w.Drag(glm::vec2(Item(i)->GetTransform().Position()), targets[i]);
    }
    EXPECT_EQ(Count(), "5/5");
    EXPECT_EQ(w.CountLog("DRAG AND DROP FINISHED"), 1);
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "done.Ping"), 1);
    EXPECT_FALSE(w.HasLog("CLEANING PROCESS STARTED"));
    for (int t = 0; t < 5; ++t) {
        EXPECT_FALSE(Tool(t)->ActiveSelf());
    }
    // Gives a popup that comes late time to show up before its scale is checked.
    w.Advance(2.5);
    EXPECT_NEAR(GameObject::Find("popup")->GetTransform().LocalScale().x, 0.0f, 1e-4);
}

TEST_F(CleaningManagerTest, ToolsComeInTheirOrderAndEachStopsAt98Percent) {
    Load({.dragStage = false});
    EXPECT_TRUE(w.HasLog("CLEANING PROCESS STARTED"));
    w.Advance(1.0); // tool 0 pops in
    EXPECT_TRUE(Tool(0)->ActiveSelf());
    EXPECT_FALSE(Tool(1)->ActiveSelf());

    // 100 events bring the progress to about 0.5, or roughly 0.005 per event. The tolerance of
    // 0.02 allows for a few events more or less.
    Rub(100); // released half way: the bar and the dust stay as they are
    EXPECT_NEAR(game->scaleVal, 0.5f, 0.02f);
    EXPECT_NEAR(ExtensionMethods::getAlpha(GameObject::Find("dust")), 0.5f, 0.02f);
    EXPECT_TRUE(Tool(0)->ActiveSelf());
    // Goes on from 0.5 instead of starting over, and so passes 0.98 shortly before the 100 events
    // are used up.
    Rub(100);
    EXPECT_FALSE(Tool(0)->ActiveSelf());
    EXPECT_EQ(game->showerMode, 1);
    EXPECT_NEAR(GameObject::Find("bar")->GetTransform().LocalScale().x, 0.01f, 1e-6);

    w.Advance(1.0);
    ASSERT_TRUE(Tool(1)->ActiveSelf());
    Rub(3); // each drag event over the water adds 0.2
    EXPECT_NEAR(ExtensionMethods::getAlpha(GameObject::Find("water")), 0.6f, 1e-4);
    // Three more events of 0.2 on top of 0.6 are enough to fill the water and finish the tool.
    Rub(3);
    EXPECT_FALSE(Tool(1)->ActiveSelf());

    w.Advance(1.0);
    Rub(250);
    // The tool stops at 98 percent, which can leave about 0.02 of opacity, hence the wider
    // tolerance.
    EXPECT_NEAR(ExtensionMethods::getAlpha(GameObject::Find("mud")), 0.0f, 0.03f);
    EXPECT_FALSE(Tool(2)->ActiveSelf());
    EXPECT_EQ(w.CountLog("CLEANING LEVEL FINSIHED"), 1);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(CleaningManagerTest, AToolWithoutARowFollowsTheFingerAndNeverCompletes) {
    Load({.dragStage = false, .order = "40123"});
    w.Advance(1.0);
    // Half as many events again as tool 0 needs to finish, so a tool that made any progress would
    // show it.
    Rub(300);
    EXPECT_TRUE(Tool(4)->ActiveSelf());
    EXPECT_FLOAT_EQ(game->scaleVal, 0.0f);
    EXPECT_FALSE(Tool(0)->ActiveSelf());
}

TEST_F(CleaningManagerTest, AFinishedToolCountsNoMoreOfItsStroke) {
    // Both floor pieces stay within the mop's reach of its home, where it goes back when it is done.
    Load({.dragStage = false, .order = "3012", .floorAtCentre = true});
    w.Advance(1.0);
    // More events than the mop needs: the rest arrive while the pointer is still down and the tool
    // is already finished.
    Rub(260);
    EXPECT_FALSE(Tool(3)->ActiveSelf());
    EXPECT_EQ(game->curBtn, 2); // only the next tool was handed out
    EXPECT_TRUE(Tool(0)->ActiveSelf());
    // Tool 1 is third in "3012". It would be out by now if the leftover events had finished tool 0
    // as well.
    EXPECT_FALSE(Tool(1)->ActiveSelf());
}

// Five tools, an order of two: each tool has its own rub flag, whatever the order's length.
TEST_F(CleaningManagerTest, AnOrderShorterThanTheToolsStillHandsOutEveryToolInIt) {
    Load({.dragStage = false, .order = "30", .floorAtCentre = true});
    // Tool 3 comes first in an order of length 2, so flags counted by the order would have no
    // entry for index 3.
    EXPECT_EQ(game->rub.size(), 5u);
    w.Advance(1.0);
    ASSERT_TRUE(Tool(3)->ActiveSelf());
    Rub(260);
    EXPECT_FALSE(Tool(3)->ActiveSelf()) << "the mop completes";
    EXPECT_TRUE(Tool(0)->ActiveSelf());
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// Texts read as numbers must be whole numbers: anything else stops its step with a line that says so.
TEST_F(CleaningManagerTest, ATextThatIsNoWholeNumberStopsItsStep) {
    // `rename` is null for texts that are already read while loading. Only the last case needs a
    // drag to reach its error.
    struct Case {
        Options options;
        const char* rename; // a new name for tool 0, taken before its drag
        const char* line;
    };
    const Case cases[] = {
        {{.secondGroupSize = "3a"}, nullptr, "CleaningManager.dragItemsSeperator[1]: \"3a\" is not a whole number"},
        {{.dragStage = false, .order = "0a"}, nullptr, "cleaningOrder \"0a\": \"a\" is not a whole number"},
        {{.dragStage = false, .order = "01"}, "0b", "the tool's name \"0b\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The world is shared by all cases, so old errors must go before loading, which can itself
        // log the expected one.
        w.ClearLogs();
        Load(c.options);
        if (c.rename) {
            w.Advance(1.0);
            // Renamed after the hand-out but before the press, so the bad name is met during the
            // drag. "0b" starts with a digit, so a parser that stops at the first letter would
            // wrongly take it as 0.
            Tool(0)->SetName(c.rename);
            Rub(4);
            EXPECT_FLOAT_EQ(game->scaleVal, 0.0f);
        }
        // One error in all, even for a stroke of several events. The ASSERT also protects the [0]
        // below.
        ASSERT_EQ(w.Errors().size(), 1u);
        EXPECT_NE(w.Errors()[0].find("stopped"), std::string::npos) << w.Errors()[0];
        EXPECT_NE(w.Errors()[0].find(c.line), std::string::npos) << w.Errors()[0];
    }
}

TEST(CleaningClockTest, HandsShowTheTimeOfDay) {
    // The result holds seconds, minutes and hours in x, y and z: 30 * -6 = -180, 15 * -6 = -90 and
    // 10 * -30 = -300. The hour hand moves in whole hours; a quarter past does not push it to
    // -307.5.
    const glm::vec3 angles = CleaningManager::ClockAngles(10, 15, 30);
    EXPECT_FLOAT_EQ(angles.x, -180.0f);
    EXPECT_FLOAT_EQ(angles.y, -90.0f);
    EXPECT_FLOAT_EQ(angles.z, -300.0f);
}

} // namespace
} // namespace sudsy::test
