/*
 * Checks a rubbing tool that is confined to a rectangle and works through a series of activities,
 * each of which fades groups of pieces in or out. Tool builds the scene with the drag events bound
 * to the control, and the fixture's Load sets the starting alphas that the JSON leaves at their
 * defaults. Work then rubs over the pieces until the current activity has finished, which fires
 * its event and moves activityCount on. After that the tool stays idle until ShowTool is called,
 * so every later activity needs ShowTool before Work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/tools/drag_limit_control.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tool in the rectangle -3 < x < 3, -2 < y < 2; pieces of each group side by side along y = 0.
Json Tool(glm::vec2 at, int events = 4) {
    // The number of events may be smaller than the number of activities; a count of 0 lets a test
    // finish an activity that has no event to fire.
    Json activities = Json::array();
    for (int k = 0; k < events; ++k) {
        activities.push_back(ToolScene::Ping("done" + std::to_string(k)));
    }
    const auto refs = [](const std::string& prefix, int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) {
            list.push_back(ToolScene::Ref(prefix + std::to_string(i)));
        }
        return list;
    };
    Json control = {{"type", "DragLimitControl"},
                    {"defaultStart", true},
                    {"hand", ToolScene::Ref("hand")},
                    {"loader", ToolScene::Ref("loader")},
                    {"bar", ToolScene::Ref("bar")},
                    {"soundIndex", 2},
                    {"leftL", -3.0},
                    {"rightL", 3.0},
                    {"downL", -2.0},
                    {"upL", 2.0},
                    {"fadeValue", 0.25},
                    {"hitValue", 1.0},
                    {"dust", refs("dust", 2)},
                    {"dust1", refs("mate", 2)},
                    {"dustGroup", refs("paint", 2)},
                    {"dustGroup1", refs("rust", 2)},
                    {"dustGroup2", refs("shade", 2)},
                    {"activities", activities}};
    Json trigger = {{"type", "EventTrigger"},
                    {"BeginDrag", {ToolScene::Bind("tool", "DragLimitControl", "BeginDragObj")}},
                    {"Drag", {ToolScene::Bind("tool", "DragLimitControl", "DragObj")}},
                    {"EndDrag", {ToolScene::Bind("tool", "DragLimitControl", "EndDragObj")}}};
    Json objects = Json::array({ToolScene::Object("hand", {0, 5}, {}, {}, false),
                                ToolScene::Object("loader", {0, 4}, {}, {ToolScene::Object("bar", {0, 4})}, false)});
    for (const char* group : {"dust", "mate", "paint", "rust", "shade"}) {
        for (int i = 0; i < 2; ++i) {
            // Piece 0 lies at x = -1 and piece 1 at x = 1 in every group, so all five groups
            // overlap. Which group fades is thus decided by the activity and not by where the tool
            // is.
            Json piece = ToolScene::Object(group + std::to_string(i), {-1.0f + 2.0f * static_cast<float>(i), 0.0f});
            piece["components"][0]["raycastTarget"] = false;
            objects.push_back(piece);
        }
    }
    for (int k = 0; k < events; ++k) {
        objects.push_back(ToolScene::ProbeObject("done" + std::to_string(k)));
    }
    // Drawn last, so it takes touches over the pieces.
    objects.push_back(ToolScene::Object("tool", at, {control, trigger}));
    return objects;
}

class DragLimitControlTest : public ::testing::Test {
protected:
    // The mate and paint pieces fade in, so they have to start at alpha 0; dust, rust and shade
    // keep the alpha they were loaded with and fade out.
    DragLimitControl& Load(glm::vec2 at, int events = 4) {
        s.Load(Tool(at, events));
        // Companions and later groups start the other way round from what they fade to.
        for (const char* group : {"mate", "paint"}) {
            for (int i = 0; i < 2; ++i) {
                ExtensionMethods::setAlpha(&s.Get(group + std::to_string(i)), 0.0f);
            }
        }
        return s.Component<DragLimitControl>("tool");
    }
    float Alpha(const std::string& name) { return ExtensionMethods::getAlpha(&s.Get(name)); }
    // Rubs to and fro over both pieces until the activity ends (or `strokes` run out).
    void Work(int strokes = 6) {
        // Even strokes go to x = 1 and odd ones back to x = -1, each in 6 steps, so both pieces
        // are passed again and again. Strokes left over after the activity ends change nothing,
        // because the tool is idle by then.
        for (int k = 0; k < strokes; ++k) {
            s.w.Drag(s.At("tool"), {k % 2 == 0 ? 1.0f : -1.0f, 0.0f}, 6);
        }
    }
    ToolScene s;
};

TEST_F(DragLimitControlTest, AFingerBeyondAnEdgeLeavesTheToolJustInsideAndAToolOutsideNeverMoves) {
    struct Case {
        glm::vec2 start;
        glm::vec2 finger;
        glm::vec2 ends;
    };
    // The edges are at 3 and 2, and a finger beyond them leaves the tool 0.1 inside, at 2.9 and
    // 1.9. The last case starts at x = 4, outside the right edge, and the tool stays there
    // although the finger moves to the middle.
    for (const Case c : {Case{{0, 0}, {9, 9}, {2.9f, 1.9f}}, Case{{0, 0}, {-9, -9}, {-2.9f, -1.9f}},
                         Case{{0, 0}, {1.5f, -0.5f}, {1.5f, -0.5f}}, Case{{4, 0}, {0, 0}, {4, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y << " from " << c.start.x);
        Load(c.start);
        s.w.Drag(c.start, c.finger, 4);
        EXPECT_NEAR(s.At("tool").x, c.ends.x, 1e-3);
        EXPECT_NEAR(s.At("tool").y, c.ends.y, 1e-3);
    }
}

TEST_F(DragLimitControlTest, EachActivityFadesItsGroupTheRightWayThenHandsOverAndWaits) {
    auto& tool = Load({0, 0});
    s.TakeSounds();
    // A single step onto piece 0 is enough to start the fade, so the values are caught while still
    // in between.
    s.w.Drag({0, 0}, {-1.0f, 0.0f}, 1);
    EXPECT_LT(Alpha("dust0"), 1.0f);
    // Companions gain exactly what the dust loses, so the two alphas add up to 1 throughout.
    EXPECT_NEAR(Alpha("dust0") + Alpha("mate0"), 1.0f, 1e-4);
    EXPECT_GT(s.Get("bar").GetTransform().LocalScale().x, 0.0f);
    EXPECT_THAT(s.TakeSounds(), ::testing::Contains("particleSrc1:p2"));
    Work();
    EXPECT_THAT(s.TakePings(), ElementsAre("done0.Ping"));
    EXPECT_FLOAT_EQ(Alpha("dust1"), 0.0f);
    EXPECT_EQ(tool.activityCount, 1);
    EXPECT_FALSE(tool.isCleanStart);
    EXPECT_FALSE(s.Get("loader").ActiveSelf());

    // Until scene data shows it again, the tool does nothing.
    const float before = Alpha("paint0");
    tool.DragObj();
    EXPECT_FLOAT_EQ(Alpha("paint0"), before);

    struct Step {
        const char* fadesIn;
        const char* fadesOut;
    };
    // Activity 1 paints the dustGroup in; 2 fades dustGroup1 out; 3 takes dustGroup again (faded out meanwhile)
    // and fades dustGroup2 out at the same pace.
    for (const Step step : {Step{"paint", nullptr}, Step{nullptr, "rust"}, Step{"paint", "shade"}}) {
        SCOPED_TRACE(tool.activityCount);
        // Activity 1 left the paint visible. Without this reset activity 3 would find it already
        // faded in, and the check would prove nothing.
        if (tool.activityCount == 3) {
            for (int i = 0; i < 2; ++i) {
                ExtensionMethods::setAlpha(&s.Get("paint" + std::to_string(i)), 0.0f);
            }
        }
        // The index is kept before the work starts, because finishing the activity raises
        // activityCount.
        const int k = tool.activityCount;
        tool.ShowTool();
        Work();
        EXPECT_THAT(s.TakePings(), ElementsAre("done" + std::to_string(k) + ".Ping"));
        for (int i = 0; i < 2; ++i) {
            if (step.fadesIn) {
                // A fade step is 0.25, so a piece may stop up to one step short of its goal when
                // the activity ends.
                EXPECT_GE(Alpha(step.fadesIn + std::to_string(i)), DragLimitControl::kDone - 0.25f);
            }
            if (step.fadesOut) {
                EXPECT_LE(Alpha(step.fadesOut + std::to_string(i)), 0.25f);
            }
        }
    }
    EXPECT_EQ(tool.activityCount, 4);
}

TEST_F(DragLimitControlTest, AnActivityWithoutItsEventStopsNamingTheFieldAndIndex) {
    // With no events the first activity can be rubbed to its end, but the hand-over finds no entry
    // 0. The error names the field and the index, and activityCount stays at 0 with nothing fired.
    auto& tool = Load({0, 0}, 0);
    Work();
    EXPECT_TRUE(s.w.HasLog("DragLimitControl.activities has 0 entries, no index 0"));
    EXPECT_EQ(tool.activityCount, 0);
    EXPECT_THAT(s.TakePings(), IsEmpty());
}

} // namespace
} // namespace sudsy::test::tools
