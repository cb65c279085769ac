/*
 * Tests the two cleaning tools, CleanToolControl and CleanToolSetup, which are both reached as
 * CleanTool. A test describes its scene in a ToolScene, and LoadTool turns that into a tool with a
 * loader, a bar and the test's own pieces. Strokes then drag the tool from its home over the
 * pieces, and the results are read from opacity, the bar, active flags and the number of
 * completions. Where the two types are compared, a loop runs the same steps for both, with
 * separate expectations where they differ.
 */
#include "activities/cleaning/clean_tool_control.h"
#include "activities/cleaning/clean_tool_setup.h"

#include <gtest/gtest.h>

#include "activities/cleaning/cleaning_test_support.h"
#include "behaviours/eye_blink_control.h"
#include "core/pref_keys.h"
#include "platform/device/vibrator.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs.h"

namespace sudsy {
namespace {

using namespace cleaning_test;

// Strokes that use the tool start here, because it has to be picked up where it waits.
const glm::vec2 kHome{-6.0f, 0.0f};

// Tests fill this with positional braces, so the order of the members matters; those left out at
// the end keep their defaults.
struct ToolScene {
    std::string type = "CleanToolControl";
    Json fields = Json::object();
    std::vector<Json> ui;
    // The tool hangs under an object of its own (which slides), instead of the canvas.
    bool rack = false;
};

// The tool waits at kHome with its drag handlers bound to itself; a loader and a bar; whatever `ui` adds.
bool LoadTool(test::TestWorld& w, const ToolScene& s, const char* begin = "BeginDrag", const char* drag = "onDrag",
              const char* end = "EndDrag") {
    Json tool = {{"type", s.type},
                 {"loader", RefTo("loader")},
                 {"bar", RefTo("bar")},
                 {"defaultStart", true},
                 {"OnComplete", {Done()}}};
    // Fields from the test win over the defaults above, and a key is replaced as a whole.
    tool.update(s.fields);
    Json object = Piece("tool", kHome, 1.0f);
    object["components"].push_back(tool);
    // The handlers are bound by component type and method name, so the type must match the
    // component just added. The names are parameters because the bottle and the pick-up tool use
    // other methods.
    object["components"].push_back(Handlers("tool", s.type, begin, drag, end));
    std::vector<Json> ui = s.ui;
    ui.push_back(Piece("loader", {0, -4}));
    ui.push_back(Piece("bar", {0, -4}));
    // The rack sits at the origin, so the tool's place in the world is kHome with or without it.
    ui.push_back(s.rack ? Piece("rack", {0, 0}, -1.0f, {object}) : object);
    return LoadUi(w, ui);
}

// Looks the component up as CleanTool, so the same helper serves both types.
CleanTool* Tool(test::TestWorld& w) {
    return flow_test::Find(w, "tool")->GetComponent<CleanTool>();
}

TEST(CleanToolTest, RubbingFadesAPieceStepByStepAndCompletesOnce) {
    for (const char* type : {"CleanToolControl", "CleanToolSetup"}) {
        SCOPED_TRACE(type);
        test::TestWorld w;
        ASSERT_TRUE(LoadTool(w, {type,
                                 {{"hitValue", 1.0f}, {"fadeValue", 0.25f}, {"dust", Refs({"dirt"})}},
                                 {Piece("dirt", {0, 0}, 1.0f)}}));
        // Three events, a release half way: the bar keeps what was rubbed.
        Stroke(w, kHome, Wiggle({0, 0}, 2));
        EXPECT_FLOAT_EQ(BarX(w), 0.5f);
        EXPECT_NEAR(flow_test::Find(w, "tool")->GetTransform().Position().x, kHome.x, 1e-4) << "back home";
        // The third event brings the dirt to 1 - 3 x 0.25 = 0.25 and the bar to 0.75. The pointer
        // stays down so that the fourth belongs to the same drag.
        Stroke(w, kHome, Wiggle({0, 0}, 1), false);
        EXPECT_FLOAT_EQ(BarX(w), 0.75f);
        EXPECT_FLOAT_EQ(Alpha(w, "dirt"), 0.25f);
        EXPECT_EQ(DoneCount(), 0);
        // The fourth event completes: bar emptied, loader away, the tool no longer takes touches.
        Continue(w, {{0.05f, 0.0f}, {-0.05f, 0.0f}, {0.05f, 0.0f}});
        EXPECT_EQ(DoneCount(), 1);
        EXPECT_FLOAT_EQ(BarX(w), 0.01f);
        EXPECT_FALSE(flow_test::Find(w, "loader")->ActiveSelf());
        EXPECT_FALSE(flow_test::Touchable(*flow_test::Find(w, "tool")));
        Tool(w)->LevelEnd();
        EXPECT_EQ(DoneCount(), 1) << "a finished tool does not finish again";
    }
}

TEST(CleanToolTest, TenPiecesFinishAtTwoTenthsAndTheRestTurnTransparent) {
    test::TestWorld w;
    std::vector<Json> ui;
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i) {
        // Eight opaque pieces under the tool, two faint ones out of its reach.
        const bool near = i < 8;
        ids.push_back("p" + std::to_string(i));
        // The faint pieces are 5 units from the origin, far beyond the hit distance of 1, so their
        // 0.05 each stays in the sum.
        ui.push_back(Piece(ids.back(), near ? glm::vec2(0, 0) : glm::vec2(4, 3), near ? 1.0f : 0.05f));
    }
    ASSERT_TRUE(LoadTool(w, {"CleanToolControl", {{"hitValue", 1.0f}, {"fadeValue", 0.5f}, {"dust", Refs(ids)}}, ui}));
    Stroke(w, kHome, Wiggle({0, 0}, 1), false);
    // The sum starts at 8 x 1 + 2 x 0.05 = 8.1. One event takes 0.5 off the eight near pieces and
    // leaves 4.1, spread over ten pieces.
    EXPECT_NEAR(BarX(w), 1.0f - 4.1f / 10.0f, 1e-5);
    Continue(w, {{0.05f, 0.0f}}); // summed opacity 0.1, at most 0.2: done
    EXPECT_EQ(DoneCount(), 1);
    // p9 was out of reach and still held 0.05, so it is completion that cleared it.
    EXPECT_FLOAT_EQ(Alpha(w, "p9"), 0.0f);
}

TEST(CleanToolTest, PlusModeFillsThePiecesAndEmptiesTheirCompanions) {
    test::TestWorld w;
    ASSERT_TRUE(LoadTool(w, {"CleanToolControl",
                             {{"hitValue", 1.0f},
                              {"fadeValue", 0.25f},
                              {"isPlusMode", true},
                              {"dust", Refs({"water"})},
                              {"dust1", Refs({"foam"})}},
                             {Piece("water", {0, 0}, 0.0f), Piece("foam", {3, 3}, 1.0f)}}));
    // Two events of 0.25 fill the water to 0.5 and take the foam down by as much. The foam is out
    // of the tool's reach and follows the water piece at the same index.
    Stroke(w, kHome, Wiggle({0, 0}, 2));
    EXPECT_FLOAT_EQ(Alpha(w, "water"), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(w, "foam"), 0.5f);
    // Two of these events bring the water to 1; the third is spare, and the tool still completes
    // once.
    Stroke(w, kHome, Wiggle({0, 0}, 3));
    EXPECT_EQ(DoneCount(), 1);
    EXPECT_FLOAT_EQ(Alpha(w, "water"), 1.0f) << "filled pieces stay";
    EXPECT_FLOAT_EQ(Alpha(w, "foam"), 0.0f);
}

TEST(CleanToolTest, MyPartFollowsTheProgressAndSetupInvertsItInPlusMode) {
    struct Case {
        const char* type;
        bool plus;
        float part;
    };
    // One event of 0.25 makes the progress 0.25 in each case. Setup in plus mode shows the rest, 1
    // - 0.25 = 0.75, and the other two show the progress itself.
    for (const Case& c : {Case{"CleanToolControl", true, 0.25f}, Case{"CleanToolSetup", true, 0.75f},
                          Case{"CleanToolSetup", false, 0.25f}}) {
        SCOPED_TRACE(std::string(c.type) + (c.plus ? " plus" : " minus"));
        test::TestWorld w;
        ASSERT_TRUE(LoadTool(w, {c.type,
                                 {{"hitValue", 1.0f},
                                  {"fadeValue", 0.25f},
                                  {"isPlusMode", c.plus},
                                  {"dust", Refs({"dirt"})},
                                  {"myPart", RefTo("part")}},
                                 {Piece("dirt", {0, 0}, c.plus ? 0.0f : 1.0f), Piece("part", {3, -3}, 0.0f)}}));
        // The part starts at 0, so a different value afterwards must have been written by the
        // tool.
        Stroke(w, kHome, Wiggle({0, 0}, 1));
        EXPECT_FLOAT_EQ(Alpha(w, "part"), c.part);
    }
}

TEST(CleanToolTest, EyesCloseWhileRubbingAndVibrationFollowsTheSetting) {
    struct Case {
        int setting;
        std::vector<VibrationRecord> requests;
    };
    // With the setting on, one vibrate request is expected although two events reach the face. The
    // cancel at release is expected with either setting.
    const Case cases[] = {{1, {{VibrationRequest::Vibrate, 10000}, {VibrationRequest::Cancel, 0}}},
                          {0, {{VibrationRequest::Cancel, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Vibrate " + std::to_string(c.setting));
        test::TestWorld w;
        Prefs::SetInt(PrefKeys::kVibrate, c.setting);
        // Recording is shared by the whole program, so it is switched off again at the end of each
        // case.
        Vibrator::SetRecording(true);
        Json eyes = Piece("eyes", {5, 4});
        eyes["components"].push_back(
            {{"type", "EyeBlinkControl"},
             {"sprs0", {"art/char_eyelid_open.svg", "art/char_eyelid_half.svg", "art/char_eyelid_closed.svg"}}});
        ASSERT_TRUE(LoadTool(w, {"CleanToolControl",
                                 {{"hitValue", 1.0f},
                                  {"fadeValue", 0.1f},
                                  {"isVibrate", true},
                                  {"dust", Refs({"face"})},
                                  {"eyes", {{{"object", RefTo("eyes")}, {"component", "EyeBlinkControl"}}}}},
                                 {Piece("face", {0, 0}, 1.0f), eyes}}));
        auto* blink = flow_test::Find(w, "eyes")->GetComponent<EyeBlinkControl>();
        // This point is 3 units from the face, and the hit distance is 1.
        Stroke(w, kHome, {{-3.0f, 0.0f}}, false);
        EXPECT_FALSE(blink->isEyeClose) << "not yet at the face";
        // Two events of 0.1 leave the face at 0.8, so the eyes open below because of the release
        // and not because the cleaning is done.
        Continue(w, Wiggle({0, 0}, 2), false);
        EXPECT_TRUE(blink->isEyeClose);
        // An empty path adds no moves and just lets go.
        Continue(w, {});
        EXPECT_FALSE(blink->isEyeClose) << "open again when let go";
        EXPECT_EQ(Vibrator::Recorded(), c.requests);
        Vibrator::SetRecording(false);
    }
}

TEST(CleanToolTest, ShampooBottleThenFingerRubbing) {
    // Control drops the bottle on the paste parent, Setup on the first paste piece.
    struct Case {
        const char* type;
        glm::vec2 near; // a drop within reach of the type's target only
    };
    // (0.2, 0.2) is about 0.3 from the paste parent but 1.7 from p0; (-1, -0.8) is 0.2 from p0 but
    // about 1.3 from the parent. A type that measured to the other target would refuse its drop.
    for (const Case& c : {Case{"CleanToolControl", {0.2f, 0.2f}}, Case{"CleanToolSetup", {-1.0f, -0.8f}}}) {
        SCOPED_TRACE(c.type);
        test::TestWorld w;
        Json pastes = Piece("paste", {0, 0}, -1.0f,
                            {Piece("p0", {-1, -1}, 1.0f), Piece("p1", {1, -1}, 1.0f), Piece("p2", {2, 2}, 1.0f)});
        // Two blood pieces go with the two paste pieces that can be rubbed; the inactive third has
        // no companion.
        Json bloods = Piece("bloods", {6, -4}, -1.0f, {Piece("b0", {0, 0}, 1.0f), Piece("b1", {0, 0}, 1.0f)});
        for (auto& child : pastes["children"]) {
            // Zero scale makes the growth after a good drop visible.
            child["scale"] = {0, 0, 1};
        }
        pastes["children"][2]["active"] = false; // passed over
        // The finger handlers sit on the paste parent but call the tool, so finger strokes start
        // at (0, 0) and not at kHome.
        pastes["components"].push_back(Handlers("tool", c.type, "BeginDragfinger", "onDragFinger", "EndDragFinger"));
        ASSERT_TRUE(
            LoadTool(w,
                     {c.type,
                      {{"cleanId", 1},
                       {"hitValue", 0.5f},
                       {"fadeValue", 0.5f},
                       {"shamppastParent", RefTo("paste")},
                       {"bloodParent", RefTo("bloods")},
                       {"animShamp", RefTo("squirt")},
                       {"runObj", RefTo("finger")},
                       {"arrow", RefTo("arrow")}},
                      {pastes, bloods, Piece("squirt", {5, 5}), Piece("finger", {5, -3}), Piece("arrow", {5, 3})}},
                     "BeginDragShamp", "onDragShamp", "EndDragShamp"));
        GameObject* p0 = flow_test::Find(w, "p0");
        // Too far: the bottle goes back and nothing grows.
        Stroke(w, kHome, {{-3, 0}, {-2.0f, -2.5f}});
        w.Advance(1.0);
        EXPECT_NEAR(flow_test::Find(w, "tool")->GetTransform().Position().x, kHome.x, 1e-4) << "glided home";
        EXPECT_FLOAT_EQ(p0->GetTransform().LocalScale().x, 0.0f);
        // A good drop: the pieces grow one after another, the finger phase opens, OnComplete waits for it.
        Stroke(w, kHome, {{-3, 0}, c.near});
        // Chosen so that the first piece is full while the second is still growing, which shows
        // that they do not grow together.
        w.Advance(0.75);
        EXPECT_FLOAT_EQ(p0->GetTransform().LocalScale().x, 1.0f);
        EXPECT_LT(flow_test::Find(w, "p1")->GetTransform().LocalScale().x, 1.0f);
        w.Advance(2.5);
        EXPECT_FLOAT_EQ(flow_test::Find(w, "p1")->GetTransform().LocalScale().x, 1.0f);
        EXPECT_FALSE(flow_test::Find(w, "squirt")->ActiveSelf());
        EXPECT_TRUE(flow_test::Find(w, "arrow")->ActiveSelf()) << "pointing at the first paste piece";
        EXPECT_EQ(DoneCount(), 0);
        // The finger: within 0.5 of a piece it fades, with the blood piece of the same index.
        Stroke(w, {0, 0}, {{-1.0f, -0.7f}, {-1.0f, -0.9f}, {1.0f, -0.9f}, {1.1f, -1.0f}});
        EXPECT_FLOAT_EQ(Alpha(w, "b0"), 0.0f);
        EXPECT_FLOAT_EQ(Alpha(w, "b1"), 0.0f);
        EXPECT_FLOAT_EQ(Alpha(w, "p2"), 1.0f) << "the inactive piece is never in reach";
        // Progress counts the third piece too: 1 - 1/3 is not enough yet.
        EXPECT_EQ(DoneCount(), 0);
        // The third piece cannot be rubbed away, so the finger phase is ended by hand.
        Tool(w)->LevelEnd();
        EXPECT_EQ(DoneCount(), 1);
        Stroke(w, {0, 0}, Wiggle({2, 2}, 4));
        EXPECT_EQ(DoneCount(), 1) << "no rubbing after the finger phase";
    }
}

TEST(CleanToolTest, PickUpOnReleaseTakesThePiecesNearTheTool) {
    test::TestWorld w;
    ASSERT_TRUE(
        LoadTool(w,
                 {"CleanToolSetup",
                  {{"cleanId", 5}, {"hitValue", 1.0f}, {"fadeValue", 0.5f}, {"dust", Refs({"d0", "d1", "d2", "d3"})}},
                  {Piece("d0", {0, 0}, 1.0f), Piece("d1", {0.5f, 0}, 1.0f), Piece("d2", {4, 0}, 1.0f),
                   Piece("d3", {4, 0.5f}, 1.0f)}},
                 "BeginDrag", "onDrag", "EndDragZoom"));
    // d0 and d1 are both 0.25 from the tool and the other two more than 3 away. Letting go takes
    // two pieces of four, hence a bar of 0.5.
    Stroke(w, kHome, Wiggle({0.25f, 0}, 5));
    EXPECT_FALSE(flow_test::Find(w, "d0")->ActiveSelf());
    EXPECT_FALSE(flow_test::Find(w, "d1")->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(w, "d2"), 1.0f) << "rubbing does not fade what is picked up";
    EXPECT_FLOAT_EQ(BarX(w), 0.5f);
    // EndDragZoom is bound as the end handler, so EndDrag is called by hand before the tool is
    // taken from kHome again.
    Tool(w)->EndDrag();
    // The last two pieces are 0.25 away from here, and picking them up completes the tool.
    Stroke(w, kHome, Wiggle({4.0f, 0.25f}, 2));
    EXPECT_EQ(DoneCount(), 1);
}

TEST(CleanToolTest, KnockingLooseReleasesAPieceOnTheFifthHitAndItFalls) {
    // Real rigid bodies: each piece waits with its simulation off until the tool has hit it long enough.
    test::TestWorld w;
    auto leaf = [](const std::string& id, glm::vec2 at) {
        Json piece = Piece(id, at);
        // With the simulation off the piece hangs where it was placed until the tool turns it on.
        piece["components"].push_back({{"type", "Rigidbody2D"}, {"simulated", false}});
        piece["components"].push_back({{"type", "CircleCollider2D"}, {"radius", 0.3f}});
        return piece;
    };
    ASSERT_TRUE(LoadTool(
        w, {"CleanToolControl",
            {{"isRigBodyMode", true}, {"hitValue", 1.0f}, {"fadeValue", 0.25f}, {"dust", Refs({"leaf", "far"})}},
            {leaf("leaf", {0, 0}), leaf("far", {4, 4})}}));
    auto* body = flow_test::Find(w, "leaf")->GetComponent<Rigidbody2D>();
    // Each hit adds the fadeValue of 0.25, so four make exactly 1.0. That is not enough: the piece
    // comes loose when the total goes past 1, on the fifth hit.
    Stroke(w, kHome, Wiggle({0, 0}, 4), false);
    EXPECT_FLOAT_EQ(Tool(w)->dustHitTimes[0], 1.0f);
    EXPECT_FALSE(body->Simulated()) << "hit four times: not loose yet";
    EXPECT_FLOAT_EQ(Tool(w)->scaleVal, 0.0f);
    Continue(w, {{-0.1f, 0.0f}});
    EXPECT_TRUE(body->Simulated());
    EXPECT_FLOAT_EQ(BarX(w), 0.5f) << "one of two pieces released";
    EXPECT_FLOAT_EQ(Tool(w)->dustHitTimes[1], 0.0f);
    w.Advance(0.5);
    EXPECT_LT(flow_test::Find(w, "leaf")->GetTransform().Position().y, -0.5f) << "it falls";
    EXPECT_TRUE(flow_test::Find(w, "leaf")->ActiveSelf());
    // Together with the 0.5 s above this is 1.1 s, just past the second after which a loose piece
    // is hidden.
    w.Advance(0.6);
    EXPECT_FALSE(flow_test::Find(w, "leaf")->ActiveSelf()) << "gone a second after it came loose";
    EXPECT_FALSE(flow_test::Find(w, "far")->GetComponent<Rigidbody2D>()->Simulated());
    // The far piece is still hanging, so the tool is not finished.
    EXPECT_EQ(DoneCount(), 0);
}

TEST(CleanToolTest, SetupLeansWhileDraggedAndTurnsBack) {
    test::TestWorld w;
    ASSERT_TRUE(
        LoadTool(w, {"CleanToolSetup", {{"rotZ", 30.0f}, {"dust", Refs({"dirt"})}}, {Piece("dirt", {4, 4}, 1.0f)}}));
    GameObject* tool = flow_test::Find(w, "tool");
    tool->GetTransform().SetEulerAngles({0, 0, 10});
    // The tool was turned after loading, so startRotZ is set to the same angle by hand.
    Tool(w)->startRotZ = 10.0f;
    // The dirt at (4, 4) stays out of reach, so this is about the lean alone. rotZ is the angle
    // itself and not an addition: 30, not 10 + 30.
    Stroke(w, kHome, {{-3, 0}}, false);
    EXPECT_NEAR(tool->GetTransform().EulerAngles().z, 30.0f, 1e-3);
    Continue(w, {});
    EXPECT_NEAR(tool->GetTransform().EulerAngles().z, 10.0f, 1e-3);
}

TEST(CleanToolTest, SlidingOutDelaysOnCompleteByASecond) {
    test::TestWorld w;
    // A fadeValue of 1 clears the dirt in a single event, so the wait seen afterwards comes from
    // the slide and not from cleaning.
    ASSERT_TRUE(LoadTool(w, {"CleanToolControl",
                             {{"hitValue", 1.0f},
                              {"fadeValue", 1.0f},
                              {"isLastHide", true},
                              {"isLastMove", true},
                              {"startPos", RefTo("away")},
                              {"dust", Refs({"dirt"})}},
                             {Piece("dirt", {0, 0}, 1.0f), Piece("away", {8, 0})},
                             true}));
    Stroke(w, kHome, Wiggle({0, 0}, 1));
    EXPECT_EQ(DoneCount(), 0);
    w.Advance(0.9);
    EXPECT_EQ(DoneCount(), 0);
    // Now 1.1 s after the stroke; the two checks close in on the one-second delay from both sides.
    w.Advance(0.2);
    EXPECT_EQ(DoneCount(), 1);
    // It is the tool's parent that slides, from x = 0 to the place of the startPos object.
    EXPECT_NEAR(flow_test::Find(w, "rack")->GetTransform().Position().x, 8.0f, 1e-3);
}

} // namespace
} // namespace sudsy
