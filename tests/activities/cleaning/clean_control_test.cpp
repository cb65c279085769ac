/*
 * Tests CleanControl on small scenes built from JSON. LoadCleaner lays a case's fields over a set
 * of defaults, adds tools and interface objects around the given pieces, and loads the result. The
 * tests then drag tools with Stroke and Continue, or call the handlers directly where an exact
 * position matters, and read back piece opacity, the bar, the current step and the number of
 * completions. Time has to be advanced after loading and between steps before a tool is used.
 */
#include "activities/cleaning/clean_control.h"

#include <gtest/gtest.h>

#include "activities/cleaning/cleaning_test_support.h"
#include "platform/audio/audio_recorder.h"

namespace sudsy {
namespace {

using namespace cleaning_test;

// The pieces lie at x = -0.5 or further right, so a tool at rest here is well outside the hit
// distance of 1.
const glm::vec2 kHome{-6.0f, 0.0f};

// Tools "0".."5" wait at kHome (hidden until handed out); the fields say which pieces each one works on.
bool LoadCleaner(test::TestWorld& w, Json fields, std::vector<Json> pieces, const char* toolEnd = "EndDrag") {
    // Opacity changes by the tool's entry in fadeValues at each drag event: at 0.5 two events
    // finish a piece, while tool 3 with 0.25 gets half way in two.
    Json cleaner = {{"type", "CleanControl"},
                    {"loader", RefTo("loader")},
                    {"bar", RefTo("bar")},
                    {"panel", RefTo("panel")},
                    {"isDefaultStart", true},
                    {"soundIds", {0, 0, 0}},
                    {"fadeValues", {0.5f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f}},
                    {"hitValues", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
                    {"isParticleOnTypes", {false, false, false, false, false, false}},
                    {"OnComplete", {Done()}}};
    // A key given by a case replaces the default as a whole, arrays included, which is how a case
    // can hand in an array that is too short.
    cleaner.update(fields);
    std::vector<Json> ui = std::move(pieces);
    std::vector<std::string> tools;
    for (int t = 0; t < 6; ++t) {
        // The name is the bare digit, which Shown looks up; the id has the prefix that the
        // references in cleanObjs use.
        Json tool = Piece(std::to_string(t), kHome, 1.0f);
        tool["id"] = "tool" + std::to_string(t);
        tool["components"].push_back(Handlers("game", "CleanControl", "BeginDrag", "onDrag", toolEnd));
        ui.push_back(tool);
        tools.push_back(tool["id"]);
    }
    // Checked after the merge, so that a case with a seventh tool can list its own cleanObjs.
    if (!cleaner.contains("cleanObjs")) {
        cleaner["cleanObjs"] = Refs(tools);
    }
    for (const char* id : {"loader", "bar", "panel"}) {
        ui.push_back(Piece(id, {0, -4}));
    }
    return LoadUi(w, ui, {Obj("game", {{"components", {cleaner}}})});
}

CleanControl* Cleaner(test::TestWorld& w) {
    return flow_test::Find(w, "game")->GetComponent<CleanControl>();
}
bool Shown(test::TestWorld& w, int tool) {
    return flow_test::Find(w, std::to_string(tool))->ActiveSelf();
}

TEST(CleanControlTest, ToolsComeInTheirOrderAndEachFinishesAt98Percent) {
    test::TestWorld w;
    ASSERT_TRUE(
        LoadCleaner(w, {{"cleaningOrder", "01"}, {"dustMinus", Refs({"a", "b", "c"})}, {"dustMinus1", Refs({"d"})}},
                    {Piece("a", {0, 0}, 1.0f), Piece("b", {0.3f, 0}, 1.0f), Piece("c", {-0.3f, 0}, 1.0f),
                     Piece("d", {3, 3}, 1.0f)}));
    w.Advance(0.8);
    EXPECT_TRUE(Shown(w, 0));
    EXPECT_FALSE(Shown(w, 1));
    // The three pieces are within 1 unit, so one event takes each from 1 to 0.5 and the bar reads
    // half. The next event brings them to 0 and hands out tool 1.
    Stroke(w, kHome, Wiggle({0, 0}, 1), false);
    EXPECT_FLOAT_EQ(BarX(w), 0.5f);
    Continue(w, {{0.05f, 0.0f}});
    EXPECT_FALSE(Shown(w, 0));
    EXPECT_TRUE(Shown(w, 1));
    EXPECT_FLOAT_EQ(BarX(w), 0.01f);
    EXPECT_EQ(Cleaner(w)->curStep, 1);
    // Tool 1 is already active, but gets 0.8 s before it is touched. It waits at the same kHome,
    // so the stroke starts there again.
    w.Advance(0.8);
    Stroke(w, kHome, Wiggle({3, 3}, 2));
    EXPECT_EQ(DoneCount(), 1);
    EXPECT_EQ(Cleaner(w)->curStep, 0) << "ready to start over";
    // The panel shrinks away over a second; LevelEnd after the end does not fire again.
    w.Advance(1.1);
    EXPECT_NEAR(flow_test::Find(w, "panel")->GetTransform().LocalScale().x, 0.0f, 1e-3);
    Cleaner(w)->LevelEnd();
    EXPECT_EQ(DoneCount(), 1);
}

TEST(CleanControlTest, EachToolIdWorksOnItsOwnGroup) {
    // Tool 3 fills dustPlus while the shampMinus piece at the same index goes; tool 4 empties dustPlus; tool 5
    // empties dustMinus2; with cleanId 1 nothing fades at all.
    struct Case {
        std::string order;
        int cleanId;
        std::vector<float> after; // plus, shamp, minus2 after two drag events
    };
    // Tool 3 fills plus to 2 x 0.25 = 0.5 and takes shamp down to 0.5, although shamp lies out of
    // reach at (3, 3): it follows the index, not the distance. Tools 4 and 5 take 2 x 0.5 off and
    // empty their group.
    const Case cases[] = {{"3", 0, {0.5f, 0.5f, 1.0f}},
                          {"4", 0, {0.0f, 1.0f, 1.0f}},
                          {"5", 0, {0.0f, 1.0f, 0.0f}},
                          {"3", 1, {0.5f, 1.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("order " + c.order + ", cleanId " + std::to_string(c.cleanId));
        test::TestWorld w;
        // Tool 4 takes opacity away, so its piece has to start full. With cleanId 1 the piece
        // starts at 0.5 instead, where a change either way would show.
        const float plusStart = c.order == "4" ? 1.0f : 0.0f;
        ASSERT_TRUE(LoadCleaner(w,
                                {{"cleaningOrder", c.order},
                                 {"cleanId", c.cleanId},
                                 {"dustPlus", Refs({"plus"})},
                                 {"shampMinus", Refs({"shamp"})},
                                 {"dustMinus2", Refs({"minus2"})}},
                                {Piece("plus", {0, 0}, c.cleanId == 1 ? 0.5f : plusStart), Piece("shamp", {3, 3}, 1.0f),
                                 Piece("minus2", {0, 0}, 1.0f)}));
        w.Advance(0.8);
        Stroke(w, kHome, Wiggle({0, 0}, 2));
        EXPECT_FLOAT_EQ(Alpha(w, "plus"), c.after[0]);
        EXPECT_FLOAT_EQ(Alpha(w, "shamp"), c.after[1]);
        EXPECT_FLOAT_EQ(Alpha(w, "minus2"), c.after[2]);
        EXPECT_NEAR(flow_test::Find(w, std::to_string(c.order[0] - '0'))->GetTransform().Position().x, kHome.x, 1e-4)
            << "the tool followed the finger and went back";
    }
}

TEST(CleanControlTest, BottleThenFingerSteps) {
    test::TestWorld w;
    Json pastes = Piece("paste", {0, 0}, -1.0f, {Piece("p0", {-0.5f, 0}, 1.0f), Piece("p1", {0.5f, 0}, 1.0f)});
    for (auto& child : pastes["children"]) {
        // Starting at zero scale makes a later scale of 1 proof that the drop grew the piece.
        child["scale"] = {0, 0, 1};
    }
    Json area = Piece("6", {0, -2.5f}, 1.0f);
    area["id"] = "tool6";
    // One handler serves begin, drag and end, so each stroke counts two events more than its
    // moves.
    area["components"].push_back(Handlers("game", "CleanControl", "onDragFinger", "onDragFinger", "onDragFinger"));
    // Order "26" means the bottle, tool 2, comes first and the rubbing area, tool 6, second.
    // cleanObjs is listed here because the default stops at tool 5.
    ASSERT_TRUE(LoadCleaner(w,
                            {{"cleaningOrder", "26"},
                             {"shamppastParent", RefTo("paste")},
                             {"animShamp", RefTo("squirt")},
                             {"runObj", RefTo("finger")},
                             {"cleanObjs", Refs({"tool0", "tool1", "tool2", "tool3", "tool4", "tool5", "tool6"})}},
                            {pastes, area, Piece("squirt", {5, 5}), Piece("finger", {5, -3})}));
    w.Advance(0.8);
    GameObject* bottle = flow_test::Find(w, "2");
    // Cleared so that the count below holds just the sound of this drop.
    AudioRecorder::Clear();
    // Let go 7 units or more from the paste: back home, with the drop sound all the same.
    Cleaner(w)->BeginDragShamp(bottle);
    bottle->GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
    Cleaner(w)->EndDragShamp();
    w.Advance(0.4);
    EXPECT_NEAR(bottle->GetTransform().Position().x, kHome.x, 1e-4) << "glided home";
    EXPECT_TRUE(bottle->ActiveSelf());
    EXPECT_EQ(flow_test::Plays("dropSrc"), 1);
    // Finger rubbing before the paste is on counts for nothing.
    Cleaner(w)->onDragFinger();
    EXPECT_FLOAT_EQ(Alpha(w, "p0"), 1.0f);

    Cleaner(w)->BeginDragShamp(bottle);
    // The paste is at the origin, so 6.9 is just inside the limit that refused 7.0 above. The
    // bottle is used up and hides at once.
    bottle->GetTransform().SetPosition({6.9f, 0.0f, 0.0f});
    Cleaner(w)->EndDragShamp();
    EXPECT_FALSE(bottle->ActiveSelf());
    // Both paste pieces grow in this time, and the step moves on with them.
    w.Advance(1.6);
    EXPECT_FLOAT_EQ(flow_test::Find(w, "p1")->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Cleaner(w)->curStep, 1);
    w.Advance(0.8);
    ASSERT_TRUE(Shown(w, 6));
    // Each event within 1.0 of a piece takes 0.01 off it, both at once here (drag begin and end count too).
    Stroke(w, {0, -2.5f}, Wiggle({0, 0}, 96));
    EXPECT_NEAR(Alpha(w, "p0"), 0.02f, 1e-4);
    EXPECT_EQ(DoneCount(), 0);
    Stroke(w, {0, -2.5f}, Wiggle({0, 0}, 4));
    EXPECT_EQ(DoneCount(), 1);
    EXPECT_FALSE(Shown(w, 6));
    Cleaner(w)->onDragFinger();
    EXPECT_EQ(DoneCount(), 1) << "finger rubbing after its step changes nothing";
}

TEST(CleanControlTest, PickUpOnReleaseAddsAQuarterPerPiece) {
    test::TestWorld w;
    ASSERT_TRUE(LoadCleaner(
        w, {{"cleaningOrder", "0"}, {"cleanId", 5}, {"dustMinus", Refs({"a", "b", "c", "d"})}},
        {Piece("a", {0, 0}, 1.0f), Piece("b", {1, 0}, 1.0f), Piece("c", {4, 0}, 1.0f), Piece("d", {4, 1}, 1.0f)},
        "EndDragZoom"));
    w.Advance(0.8);
    // Let go at (0.5, 0), the tool is 0.5 from a and b but 3.5 from c, so two pieces of a quarter
    // each make 0.5.
    Stroke(w, kHome, {{-3, 0}, {0.5f, 0}});
    EXPECT_FLOAT_EQ(BarX(w), 0.5f);
    EXPECT_FALSE(flow_test::Find(w, "a")->ActiveSelf());
    // The tool's end handler is EndDragZoom here, so EndDrag is called by hand before the next
    // stroke takes the tool from kHome again.
    Cleaner(w)->EndDrag();
    Stroke(w, kHome, {{-3, 0}, {4.0f, 0.5f}});
    EXPECT_EQ(DoneCount(), 1);
}

TEST(CleanControlTest, AToolOfAnyStepCanBeTakenWhateverItsDigit) {
    // The flag of a tool's own id decides, so the order need not run 0, 1, 2...
    test::TestWorld w;
    // Tool 1 comes first and works on b, which two events of 0.5 empty; then tool 0 is handed out.
    ASSERT_TRUE(LoadCleaner(w, {{"cleaningOrder", "10"}, {"dustMinus", Refs({"a"})}, {"dustMinus1", Refs({"b"})}},
                            {Piece("a", {3, 3}, 1.0f), Piece("b", {0, 0}, 1.0f)}));
    w.Advance(0.8);
    Stroke(w, kHome, Wiggle({0, 0}, 2));
    EXPECT_FLOAT_EQ(Alpha(w, "b"), 0.0f);
    EXPECT_TRUE(Shown(w, 0));
}

TEST(CleanControlTest, AShortArrayStopsTheStepWithALineThatNamesIt) {
    struct Case {
        Json fields;
        std::string line;
    };
    const Case cases[] = {
        {{{"hitValues", {1.0f}}}, "CleanControl.hitValues has 1 entries, no index 1"},
        {{{"soundIds", Json::array()}}, "CleanControl.soundIds has 0 entries, no index 0"},
        {{{"isParticleOnTypes", Json::array()}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        test::TestWorld w;
        // With tool 1 the step reads hitValues at index 1, so a single entry is one too few. The
        // soundIds line names index 0, so that array is not indexed by the tool's digit.
        Json fields = {{"cleaningOrder", "1"}, {"dustMinus1", Refs({"b"})}};
        fields.update(c.fields);
        ASSERT_TRUE(LoadCleaner(w, fields, {Piece("b", {0, 0}, 1.0f)}));
        w.Advance(0.8);
        // Two events of 0.5 would normally finish the piece, so a completion count of 0 below
        // shows that the step was halted.
        Stroke(w, kHome, Wiggle({0, 0}, 2));
        std::vector<std::string> errors;
        for (const auto& line : w.Errors()) {
            if (line.find("stopped") != std::string::npos) {
                errors.push_back(line);
            }
        }
        if (c.line.empty()) {
            EXPECT_TRUE(errors.empty()) << "no particles configured: the flags are not read";
            continue;
        }
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.line), std::string::npos) << errors.front();
        EXPECT_EQ(DoneCount(), 0);
    }
}

} // namespace
} // namespace sudsy
