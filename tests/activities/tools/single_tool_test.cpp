/*
 * Checks stations that hold one draggable tool: when a drop counts, how the tool enters and
 * leaves, and when completion is reported. Station() and Action() build the scenes, and a typical
 * test loads one, lets the entrance finish, then calls BeginDrag, places the tool and calls
 * EndDrag. What happens at the drop is checked before the world advances, and slides, fades and
 * late pings after it. Sounds and pings are emptied as they are taken, so what the entrance
 * recorded has to be removed before the sounds of a drop are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "activities/tools/drag_tool_control.h"
#include "activities/tools/drag_tool_control_wanim.h"
#include "activities/tools/drag_tool_single_setup.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rig stands here with the tool at its local origin, so this is also the tool's resting place
// in the world, 6 units from the target.
constexpr glm::vec2 kHome{-4.0f, 0.0f};
constexpr glm::vec2 kTarget{2.0f, 0.0f};

struct Options {
    const char* type = "DragToolControl"; // not a std::string: GCC 12 at -O3 misreads one in designated initialisers
    bool defaultStart = true;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool isLastHide = false;
    bool isDrop = false;
    float rotation = 0.0f;
};

// One tool (in a rig that slides), its target, a hand and a marker to slide from and to.
Json Station(const Options& o) {
    // The one marker "away" serves as startPos for both slides: the rig comes in from it with
    // isFirstMove and leaves towards it at the end.
    Json station = {{"type", o.type},
                    {"defaultStart", o.defaultStart},
                    {"isFirstMove", o.isFirstMove},
                    {"isLastMove", o.isLastMove},
                    {"isLastHide", o.isLastHide},
                    {"isDrop", o.isDrop},
                    {"hitValue", 1.5},
                    {"endObj", ToolScene::Ref("target")},
                    {"hand", ToolScene::Ref("hand")},
                    {"startPos", ToolScene::Ref("away")},
                    {"OnComplete", ToolScene::Ping("done")}};
    // The tool is a child of the rig, so a slide can move the rig while the pop-up scales the tool
    // alone.
    Json tool = ToolScene::Object("tool", {0.0f, 0.0f}, {station});
    tool["rotation"] = {0, 0, o.rotation};
    return Json::array({ToolScene::Object("rig", kHome, {}, {tool}),
                        ToolScene::Object("target", kTarget, {}, {}, false),
                        ToolScene::Object("hand", {0, 4}, {}, {}, false), ToolScene::Object("away", {-8, -4}),
                        ToolScene::ProbeObject("done")});
}

class SingleToolTest : public ::testing::Test {
protected:
    DragToolControl& Load(const Options& o) {
        s.Load(Station(o));
        // Lets the entrance finish, after which isDragStart is set and drags are accepted.
        s.w.Advance(1.1);
        s.TakeSounds();
        return s.Component<DragToolControl>("tool");
    }
    // Picks the tool up and lets it go `gap` units to the right of the target.
    void DropBeside(DragToolControl& station, float gap) {
        station.BeginDrag();
        // The offset is along x only, so gap is exactly the distance to the target.
        s.Place("tool", kTarget + glm::vec2(gap, 0.0f));
        station.EndDrag();
    }
    ToolScene s;
};

TEST_F(SingleToolTest, ADropCountsOnlyStrictlyInsideTheRadiusAndAMissGlidesHome) {
    struct Case {
        float gap;
        bool lands;
    };
    // The radius is 1.5. The middle case puts the tool at x 3.5, which a float holds exactly, so
    // it lies right on the edge and must miss.
    for (const Case c : {Case{1.49f, true}, Case{1.5f, false}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.gap);
        auto& station = Load({});
        DropBeside(station, c.gap);
        // A hit swaps the two objects: the tool disappears and the target appears in its place.
        EXPECT_EQ(s.Get("tool").ActiveSelf(), !c.lands);
        EXPECT_EQ(s.Get("target").ActiveSelf(), c.lands);
        EXPECT_EQ(s.TakePings().size(), c.lands ? 1u : 0u);
        s.w.Advance(0.4);
        // Checked after a hit as well, since the hidden tool also has to be back at its resting
        // place.
        EXPECT_NEAR(s.At("tool").x, kHome.x, 1e-3);
    }
}

TEST_F(SingleToolTest, CompletesAtOnceOrAfterTheSlideOut) {
    struct Case {
        Options options;
        std::vector<std::string> sounds;
        bool doneAtDrop;
    };
    // isDrop changes only the second sound, from revealSrc to dropSrc. isLastMove alone still
    // completes at the drop; together with isLastHide it holds the ping back until the rig has
    // slid out.
    const Case cases[] = {
        {{}, {"dropSrc", "revealSrc"}, true},
        {{.isDrop = true}, {"dropSrc", "dropSrc"}, true},
        {{.isLastMove = true}, {"dropSrc", "revealSrc"}, true},
        {{.isLastMove = true, .isLastHide = true}, {"dropSrc", "revealSrc"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounds.back() + (c.doneAtDrop ? " at once" : " after the slide"));
        auto& station = Load(c.options);
        DropBeside(station, 0.0f);
        EXPECT_EQ(s.TakeSounds(), c.sounds);
        EXPECT_EQ(s.TakePings().size(), c.doneAtDrop ? 1u : 0u);
        EXPECT_FALSE(s.Get("tool").ActiveSelf());
        s.w.Advance(1.1);
        // Together with the count at the drop this makes exactly one ping in each case, sent
        // either early or late.
        EXPECT_EQ(s.TakePings().size(), c.doneAtDrop ? 0u : 1u);
        if (!c.doneAtDrop) {
            EXPECT_NEAR(s.At("rig").x, -8.0f, 1e-3) << "the rig slides out to startPos";
        }
    }
}

TEST_F(SingleToolTest, PopsUpFromZeroOrSlidesInAndWaitsWithoutDefaultStart) {
    s.Load(Station({}));
    // Checked straight after loading, while the scale is still moving. The absolute value accepts
    // either side of 1, since a spring may overshoot.
    EXPECT_GT(std::abs(s.Get("tool").GetTransform().LocalScale().x - 1.0f), 0.05f) << "springs up from 0";
    s.w.Advance(1.1);
    EXPECT_NEAR(s.Get("tool").GetTransform().LocalScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(s.Component<DragToolControl>("tool").isDragStart);

    ToolScene slide;
    slide.Load(Station({.isFirstMove = true}));
    EXPECT_NEAR(slide.Get("tool").GetTransform().LocalScale().x, 1.0f, 1e-4) << "a slide-in does not pop";
    EXPECT_LT(slide.At("rig").x, kHome.x - 0.05f) << "the rig comes in from startPos";
    slide.w.Advance(1.1);
    EXPECT_NEAR(slide.At("rig").x, kHome.x, 1e-3);
    EXPECT_TRUE(slide.Component<DragToolControl>("tool").isDragStart);

    ToolScene idle;
    idle.Load(Station({.defaultStart = false}));
    auto& station = idle.Component<DragToolControl>("tool");
    // This full gesture ends right on the target and must still be ignored, because the tool has
    // not been started.
    station.BeginDrag();
    idle.Place("tool", kTarget);
    station.EndDrag();
    EXPECT_FALSE(idle.Get("target").ActiveSelf()) << "drags wait for StartTool";
    // The same gesture now lands with no time advanced in between, so StartTool alone is enough to
    // open the drag.
    station.StartTool();
    station.BeginDrag();
    idle.Place("tool", kTarget);
    station.EndDrag();
    EXPECT_TRUE(idle.Get("target").ActiveSelf());
}

TEST_F(SingleToolTest, TheSingleSetupHidesItsToolAndKeepsItsRotation) {
    struct Case {
        const char* type;
        float restRotation;
    };
    for (const Case& c : {Case{"DragToolControl", 0.0f}, Case{"DragToolSingleSetup", 30.0f}}) {
        SCOPED_TRACE(c.type);
        ToolScene scene;
        scene.Load(Station({.type = c.type, .rotation = 30.0f}));
        scene.w.Advance(1.1);
        // The component is fetched by its type name because the class changes with the case; both
        // are then driven through DragToolControl.
        auto& station = *static_cast<DragToolControl*>(scene.Get("tool").GetComponent(c.type));
        station.BeginDrag();
        // A miss, about 4.2 from the target, since only a tool that is sent back shows its resting
        // rotation.
        scene.Place("tool", {5.0f, 3.0f});
        station.EndDrag();
        // Both tools start at 30 degrees. After the miss the plain control stands at 0, while the
        // single setup is back at 30.
        EXPECT_NEAR(scene.Get("tool").GetTransform().EulerAngles().z, c.restRotation, 1e-3);
    }
    // With isLastMove alone the single setup slides out: its tool stays active but out of sight until then.
    ToolScene scene;
    // The same option on the plain control completes at the drop, as the table of completion cases
    // above shows.
    scene.Load(Station({.type = "DragToolSingleSetup", .isLastMove = true}));
    scene.w.Advance(1.1);
    auto& station = scene.Component<DragToolSingleSetup>("tool");
    station.BeginDrag();
    scene.Place("tool", kTarget);
    station.EndDrag();
    EXPECT_TRUE(scene.Get("tool").ActiveSelf());
    // Zero alpha hides the tool while leaving it active, so the ping can still come after the
    // slide.
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(&scene.Get("tool")), 0.0f);
    EXPECT_THAT(scene.TakePings(), IsEmpty());
    scene.w.Advance(1.1);
    EXPECT_THAT(scene.TakePings(), ElementsAre("done.Ping"));
}

TEST_F(SingleToolTest, ASlideOutWithoutItsMarkerStopsTheStepAndSaysWhy) {
    Json objects = Station({.isLastMove = true, .isLastHide = true});
    // Walks from the rig to its first child, the tool, and to the station at index 2, which
    // follows two components that ToolScene::Object puts first. A change in that order would make
    // this erase from the wrong component.
    objects[0]["children"][0]["components"][2].erase("startPos");
    s.Load(objects);
    // The entrance still works without the marker because isFirstMove is off; only the slide out
    // needs it.
    s.w.Advance(1.1);
    s.Get("tool").GetComponent<DragToolControl>()->BeginDrag();
    s.Place("tool", kTarget);
    EXPECT_THROW(s.Component<DragToolControl>("tool").EndDrag(), std::invalid_argument);
}

// The action station: the action objects show for fadeTime, then the tool hides or shows its final sprite.
Json Action(float fadeTime, bool withAction, bool lastHide, bool finalSprite) {
    // This type names its target endHit where Station() uses endObj. The soundIndex of 3 shows up
    // again as "p3" in the expected sound.
    Json station = {{"type", "DragToolControlWAnim"},
                    {"hitValue", 1.5},
                    {"fadeTime", fadeTime},
                    {"soundIndex", 3},
                    {"isLastHide", lastHide},
                    {"endHit", ToolScene::Ref("target")},
                    {"hand", ToolScene::Ref("hand")},
                    {"animObjs", withAction ? Json::array({ToolScene::Ref("action")}) : Json::array()},
                    {"OnComplete", ToolScene::Ping("done")}};
    if (finalSprite) {
        station["finalSpr"] = "art/kitchen_egg.svg";
    }
    // Unlike in Station(), the target is active from the start.
    return Json::array({ToolScene::Object("tool", kHome, {station}), ToolScene::Object("target", kTarget),
                        ToolScene::Object("action", kTarget), ToolScene::Object("hand", {0, 4}, {}, {}, false),
                        ToolScene::ProbeObject("done")});
}

TEST_F(SingleToolTest, TheActionShowsForItsTimeWithItsSound) {
    struct Case {
        float fadeTime;
        bool withAction;
        std::vector<std::string> sounds;
    };
    // With a fadeTime the particle sound plays, with 0 only the drop sound does, and with no
    // action objects there is no sound at all.
    const Case cases[] = {{2.0f, true, {"particleSrc1:p3"}}, {0.0f, true, {"dropSrc"}}, {0.0f, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeTime);
        ToolScene scene;
        scene.Load(Action(c.fadeTime, c.withAction, true, false));
        // A listed action object must have been hidden by the station. When the list is empty
        // nothing touches it, so it stays active, and the same comparison covers both cases.
        EXPECT_NE(scene.Get("action").ActiveSelf(), c.withAction) << "hidden until the tool lands";
        scene.w.Advance(1.1);
        scene.TakeSounds();
        auto& station = scene.Component<DragToolControlWAnim>("tool");
        station.BeginDrag();
        scene.Place("tool", kTarget);
        station.EndDrag();
        EXPECT_EQ(scene.TakeSounds(), c.sounds);
        EXPECT_TRUE(scene.Get("action").ActiveSelf());
        EXPECT_FALSE(scene.Get("tool").ActiveSelf());
        // Two steps are enough for a fadeTime of 0 to finish, while the case of 2 seconds must not
        // have sent its ping yet.
        scene.w.Step(2);
        EXPECT_EQ(scene.TakePings().size(), c.fadeTime == 0.0f ? 1u : 0u) << "fadeTime 0 ends on the next frame";
        scene.w.Advance(c.fadeTime + 0.1);
        EXPECT_NE(scene.Get("action").ActiveSelf(), c.withAction);
        EXPECT_FALSE(scene.Get("tool").ActiveSelf());
    }
}

TEST_F(SingleToolTest, AToolThatStaysComesBackWithItsFinalSprite) {
    s.Load(Action(0.5f, true, false, true));
    s.w.Advance(1.1);
    auto& station = s.Component<DragToolControlWAnim>("tool");
    station.BeginDrag();
    s.Place("tool", kTarget);
    station.EndDrag();
    // Goes just past the fadeTime of 0.5, when the tool has to be visible at its resting place
    // again.
    s.w.Advance(0.6);
    EXPECT_TRUE(s.Get("tool").ActiveSelf());
    EXPECT_NEAR(s.At("tool").x, kHome.x, 1e-3);
    ASSERT_TRUE(ExtensionMethods::GetSprite(&s.Get("tool")));
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
}

} // namespace
} // namespace sudsy::test::tools
