/*
 * Plays a DragToolSetup in scenes built as JSON and checks what it does to tools, targets, hint
 * hand, sounds and the completion event. ToolSet builds the scene, the fixture's ToolScene loads
 * it, and the tests either call BeginDrag and EndDrag themselves or drag by touch through the test
 * world. Calling the methods directly lets a test look at the state between picking a tool up and
 * letting it go. Pings and sounds are taken from shared journals, so a check covers what happened
 * since the last take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/tools/drag_tool_setup.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Three tools on the left, each with its target on the right; `targets` of them configured.
Json ToolSet(int targets) {
    // Rows lie 3 units apart: i = 0, 1, 2 gives y = 3, 0, -3, with tools at x = -5 and targets at
    // x = 5.
    Json tools = Json::array();
    Json ends = Json::array();
    Json objects = Json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Json trigger = {{"type", "EventTrigger"},
                        {"BeginDrag", {ToolScene::Bind("set", "DragToolSetup", "BeginDrag")}},
                        {"Drag", {ToolScene::Bind("set", "DragToolSetup", "onDrag")}},
                        {"EndDrag", {ToolScene::Bind("set", "DragToolSetup", "EndDrag")}}};
        tools.push_back(ToolScene::Object("tool" + n, {-5.0f, 3.0f - 3.0f * i}, {trigger}));
        objects.push_back(ToolScene::Object("end" + n, {5.0f, 3.0f - 3.0f * i}));
        // With `targets` = 2 the object "end2" still exists in the scene, but endObjs holds two
        // entries against three tools. That is the mismatch the second test needs.
        if (i < targets) {
            ends.push_back(ToolScene::Ref("end" + n));
        }
    }
    Json set = {{"id", "set"},
                {"name", "set"},
                {"rect", {{"size", {1000, 1000}}}},
                {"components",
                 {{{"type", "DragToolSetup"},
                   {"defaultStart", true},
                   {"hitValue", 1.0},
                   {"dragObjs", {ToolScene::Ref("tool0"), ToolScene::Ref("tool1"), ToolScene::Ref("tool2")}},
                   {"endObjs", ends},
                   {"hand", ToolScene::Ref("hand")},
                   {"OnComplete", ToolScene::Ping("done")}}}},
                {"children", tools}};
    objects.push_back(set);
    // Starts inactive, so finding it active after Load shows that the set switched it on.
    objects.push_back(ToolScene::Object("hand", {0, 4}, {}, {}, false));
    objects.push_back(ToolScene::ProbeObject("done"));
    return objects;
}

class ToolSetTest : public ::testing::Test {
protected:
    float Alpha(const std::string& name) { return ExtensionMethods::getAlpha(&s.Get(name)); }
    ToolScene s;
};

TEST_F(ToolSetTest, TheTargetPreviewsWhileItsToolIsDraggedAndShowsFullyOnceFilled) {
    s.Load(ToolSet(3));
    auto& set = s.Component<DragToolSetup>("set");
    // Built as "tool1" but named "1" once loaded, so later lookups by name must use the bare
    // index.
    GameObject* tool = set.dragObjs[1].get();
    EXPECT_EQ(tool->Name(), "1");
    EXPECT_FALSE(s.Get("end1").ActiveSelf());
    EXPECT_TRUE(s.Get("hand").ActiveSelf());

    set.BeginDrag(tool);
    EXPECT_FALSE(s.Get("hand").ActiveSelf());
    EXPECT_TRUE(s.Get("end1").ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("end1"), 0.5f);
    set.BeginDrag(set.dragObjs[0].get());
    EXPECT_EQ(set.curId, 1) << "a second finger takes no tool";
    tool->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    set.EndDrag();
    EXPECT_FALSE(s.Get("end1").ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("end1"), 1.0f);
    s.w.Advance(0.4);
    EXPECT_NEAR(tool->GetTransform().Position().x, -5.0f, 1e-3) << "a missed tool glides home";

    // Reloads nothing: tool 1 was missed above and must be usable again. Each tool is put exactly
    // on its own target, (5, 0) for 1 and (5, 3) for 0.
    for (int i : {1, 0}) {
        set.BeginDrag(set.dragObjs[static_cast<std::size_t>(i)].get());
        s.Place(std::to_string(i), {5.0f, 3.0f - 3.0f * i});
        set.EndDrag();
    }
    EXPECT_TRUE(s.Get("end1").ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("end1"), 1.0f);
    EXPECT_FALSE(set.dragObjs[1]->ActiveSelf());
    EXPECT_EQ(set.count, 2);
    // Two of three targets are filled, so completion must still be silent; the third drag below
    // brings the single ping.
    EXPECT_THAT(s.TakePings(), IsEmpty());
    EXPECT_THAT(s.TakeSounds(), ElementsAre("revealSrc", "revealSrc"));

    s.w.DragObject(*set.dragObjs[2], s.Get("end2"));
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
}

TEST_F(ToolSetTest, AToolWithoutATargetStopsItsDragWithAClearLine) {
    s.Load(ToolSet(2));
    auto& set = s.Component<DragToolSetup>("set");
    s.w.DragObject(*set.dragObjs[2], s.Get("end2"));
    const auto errors = s.w.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr("DragToolSetup.endObjs has 2 entries, no index 2"));
    // The missing index is found before curId is set, so the failed drag leaves no half-held tool
    // to block the next one.
    EXPECT_EQ(set.curId, -1) << "nothing was picked up";
    EXPECT_TRUE(set.dragObjs[2]->ActiveSelf());
    // The other tools go on working.
    s.w.DragObject(*set.dragObjs[0], s.Get("end0"));
    EXPECT_EQ(set.count, 1);
}

} // namespace
} // namespace sudsy::test::tools
