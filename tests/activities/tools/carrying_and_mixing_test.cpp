/*
 * Runs two tool activities in small scenes built as JSON: carrying items with a spatula to a drop
 * target, and mixing with a whisk let go over a bowl. Carrying and Mixing return the object list,
 * ToolScene loads it, and the tests then either send drags through the scene's EventTrigger or
 * call the station's BeginDrag and EndDrag themselves. Outcomes are read back from active flags,
 * positions, scales, fills, texts, logged lines, sounds and the pings of the "done" probe. Each
 * scene gets a ToolScene of its own, so no state passes from one case to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/tools/drag_tool_manager.h"
#include "activities/tools/mix_tool_control.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"
#include "platform/ui/text.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The spatula on the right, two items at the top, two slots at the bottom (close together), the drop target
// between them.
Json Carrying(bool individual) {
    // Routes the spatula's drag events to the manager on "game", so a Drag in a test reaches
    // ToolBeginDrag, ToolDrag and ToolEndDrag the way a finger would.
    Json trigger = {{"type", "EventTrigger"},
                    {"BeginDrag", {ToolScene::Bind("game", "DragToolManager", "ToolBeginDrag")}},
                    {"Drag", {ToolScene::Bind("game", "DragToolManager", "ToolDrag")}},
                    {"EndDrag", {ToolScene::Bind("game", "DragToolManager", "ToolEndDrag")}}};
    Json count = {{"id", "count"}, {"name", "count"}, {"components", {{{"type", "Text"}}}}};
    // The drop point at x = -2.8 is 0.3 from either side of nothing but the slots: 0.2 from slot 0
    // and 0.3 from slot 1, both well inside the drop reach of 1.0. Distance alone therefore cannot
    // tell the slots apart, which the individual mode test depends on.
    return Json::array(
        {ToolScene::Object("item0", {-3, 2}),
         ToolScene::Object("item1", {0, 2}),
         ToolScene::Object("slot0", {-3, -2}, {}, {}, false),
         ToolScene::Object("slot1", {-2.5f, -2}, {}, {}, false),
         ToolScene::Object("drop", {-2.8f, -2}),
         ToolScene::Object("hand", {0, 4}, {}, {}, false),
         ToolScene::Object("stars", {0, 0}, {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}),
         count,
         ToolScene::ProbeObject("done"),
         // Drawn last, so it takes touches over the items.
         ToolScene::Object("spatula", {5, -3}, {trigger}, {ToolScene::Object("tip", {0, 0}, {}, {}, false)}),
         {{"id", "game"},
          {"name", "game"},
          {"components",
           {{{"type", "DragToolManager"},
             {"isDefaultStart", true},
             {"isIndividualEndHitMode", individual},
             {"pickHitValue", 0.8},
             {"dropHitHitValue", 1.0},
             {"toolObj", ToolScene::Ref("spatula")},
             {"toolHitObj", ToolScene::Ref("tip")},
             {"items", {ToolScene::Ref("item0"), ToolScene::Ref("item1")}},
             {"endItems", {ToolScene::Ref("slot0"), ToolScene::Ref("slot1")}},
             {"dropPos", ToolScene::Ref("drop")},
             {"countTxt", ToolScene::ComponentRef("count", "Text")},
             {"rewP", ToolScene::ComponentRef("stars", "ParticleSystem")},
             {"hand", ToolScene::Ref("hand")},
             {"OnComplete", ToolScene::Ping("done")}}}}}});
}

// Each drag starts from wherever the previous one left the spatula, so its position is read anew
// every time and the steps cannot be reordered.
TEST(CarryingTest, AMissedDropGoesBackToThePickUpAndTheItemIsCarriedOn) {
    ToolScene s;
    s.Load(Carrying(false));
    auto& game = s.Component<DragToolManager>("game");
    EXPECT_EQ(s.Component<Text>("count").text, "0/2");
    EXPECT_TRUE(s.Get("hand").ActiveSelf());

    // The release point (-3, 2) lies about 4 units above the drop target, so the pick-up succeeds
    // and the drop fails in a single gesture.
    s.w.Drag(s.At("spatula"), {-3, 2}); // over item 0, let go there
    EXPECT_TRUE(game.isCatched);
    EXPECT_FALSE(s.Get("item0").ActiveSelf());
    EXPECT_TRUE(s.Get("tip").ActiveSelf()) << "the tip shows the carried item";
    // The way back is checked only after a wait, since the tool need not be there at the moment of
    // release.
    s.w.Advance(0.4);
    EXPECT_NEAR(s.At("spatula").x, -3.0f, 1e-3) << "back where the item was picked up";

    s.w.Drag(s.At("spatula"), {0, 2}); // over item 1 while carrying: no second pick-up
    EXPECT_TRUE(s.Get("item1").ActiveSelf());
    s.w.Drag(s.At("spatula"), {-2.8f, -2});
    EXPECT_FALSE(game.isCatched);
    EXPECT_TRUE(s.Get("slot0").ActiveSelf());
    EXPECT_FALSE(s.Get("tip").ActiveSelf());
    EXPECT_EQ(s.Component<Text>("count").text, "1/2");
    EXPECT_NEAR(s.At("spatula").x, 5.0f, 1e-3) << "the tool is back at its start after a delivery";

    // The second delivery ends the run: success is logged once, curStep is 0 again, the tool is
    // hidden and OnComplete fires once.
    s.w.Drag(s.At("spatula"), {0, 2});
    s.w.Drag(s.At("spatula"), {-2.8f, -2});
    EXPECT_TRUE(s.Get("slot1").ActiveSelf());
    EXPECT_EQ(s.w.CountLog("Success"), 1);
    EXPECT_EQ(game.curStep, 0);
    EXPECT_FALSE(s.Get("spatula").ActiveSelf());
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
}

// Both deliveries end on the same point, 0 units from slot 0 and 0.5 from slot 1. If a filled slot
// could be taken again, slot 1 would stay hidden after the second one.
TEST(CarryingTest, InIndividualModeAFilledSlotIsPassedOver) {
    ToolScene s;
    s.Load(Carrying(true));
    for (const glm::vec2 item : {glm::vec2{-3, 2}, glm::vec2{0, 2}}) {
        s.w.Drag(s.At("spatula"), item);
        s.w.Drag(s.At("spatula"), {-3.0f, -2.0f}); // nearer slot 0, within reach of both
    }
    EXPECT_TRUE(s.Get("slot0").ActiveSelf());
    EXPECT_TRUE(s.Get("slot1").ActiveSelf());
    EXPECT_EQ(s.w.CountLog("Success"), 1);
}

// A whisk over a bowl: the action shows, the batter comes in, the used-up pieces go.
Json Mixing(int soundIndex, float fadeTime, int usedUp, const std::string& mode) {
    // The same ids go into the references and the objects, so the station's animFadeObjs match the
    // pieces one for one; with usedUp at 0 both stay empty.
    Json used = Json::array();
    Json objects = Json::array();
    for (int i = 0; i < usedUp; ++i) {
        const std::string id = "piece" + std::to_string(i);
        used.push_back(ToolScene::Ref(id));
        objects.push_back(ToolScene::Object(id, {2, 0}));
    }
    Json station = {{"type", "MixToolControl"},
                    {"defaultStart", true},
                    {"hitValue", 1.5},
                    {"soundIndex", soundIndex},
                    {"fadeTime", fadeTime},
                    {"hand", ToolScene::Ref("hand")},
                    {"animObjs", {ToolScene::Ref("action")}},
                    {"fadeObjs", {ToolScene::Ref("batter")}},
                    {"animFadeObjs", used},
                    {"isLastHide", true},
                    {"OnComplete", ToolScene::Ping("done")}};
    // The mode is the name of a boolean field on the station, such as "isFillFadeForAnimObj"; an
    // empty string switches none on.
    if (!mode.empty()) {
        station[mode] = true;
    }
    objects.push_back(ToolScene::Object("whisk", {-4, 0}, {station}));
    objects.push_back(ToolScene::Object("batter", {2, 0}));
    objects.push_back(ToolScene::Object("action", {2, 0}));
    objects.push_back(ToolScene::Object("hand", {0, 4}, {}, {}, false));
    objects.push_back(ToolScene::ProbeObject("done"));
    return objects;
}

// Performs one mix without touches. Sounds made up to then are taken and dropped, so that a later
// TakeSounds reports the mix alone. The whisk has to be moved between BeginDrag and EndDrag; it
// lands exactly on the batter, distance 0 against a hitValue of 1.5.
void Mix(ToolScene& s) {
    s.w.Advance(1.1);
    s.TakeSounds();
    auto& station = s.Component<MixToolControl>("whisk");
    station.BeginDrag();
    s.Place("whisk", s.At("batter")); // the target is the first result object
    station.EndDrag();
}

TEST(MixingTest, TheSoundDependsOnTheIndexAndTheTime) {
    struct Case {
        int soundIndex;
        float fadeTime;
        const char* sound;
    };
    // Index 3 plays its particle sound with a fade of 1 s but falls back to the drop sound when
    // the time is 0, so both values decide.
    for (const Case c : {Case{2, 1.0f, "dropSrc"}, Case{3, 1.0f, "particleSrc1:p3"}, Case{3, 0.0f, "dropSrc"}}) {
        SCOPED_TRACE(c.sound);
        ToolScene s;
        s.Load(Mixing(c.soundIndex, c.fadeTime, 1, ""));
        EXPECT_FALSE(s.Get("batter").ActiveSelf()) << "results wait for the mix";
        Mix(s);
        EXPECT_THAT(s.TakeSounds(), ElementsAre(c.sound));
        EXPECT_TRUE(s.Get("action").ActiveSelf());
        // Waits just past the fade. With a time of 0 the action still shows right after the drop
        // and is gone 0.1 s later.
        s.w.Advance(c.fadeTime + 0.1);
        EXPECT_FALSE(s.Get("action").ActiveSelf());
        EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
    }
}

TEST(MixingTest, UsedUpObjectsEmptyShrinkOrFadeAndResultsGrowOrFadeIn) {
    ToolScene fill;
    fill.Load(Mixing(3, 1.0f, 7, "isFillFadeForAnimObj"));
    Mix(fill);
    fill.w.Advance(0.5);
    // Halfway through the 1 s fade the fill should be near 0.5; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(ExtensionMethods::GetFill(&fill.Get("piece0")), 0.5f, 0.05f);
    fill.w.Advance(0.6);
    // Seven pieces show the limit of the fill mode: pieces 0 to 4 empty, while 5 and 6 keep a fill
    // of 1.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(ExtensionMethods::GetFill(&fill.Get("piece" + std::to_string(i))), i < 5 ? 0.0f : 1.0f)
            << "piece " << i;
    }

    ToolScene scale;
    scale.Load(Mixing(3, 1.0f, 1, "isScaleFadeForAnimObj"));
    Mix(scale);
    scale.w.Advance(1.1);
    EXPECT_FLOAT_EQ(scale.Get("piece0").GetTransform().LocalScale().x, 0.0f);

    ToolScene grow;
    grow.Load(Mixing(3, 1.0f, 1, "isScaleFadeForFadeObj"));
    Mix(grow);
    // The batter must already be at scale 0 when the mix begins, or it would flash at full size
    // before growing.
    EXPECT_FLOAT_EQ(grow.Get("batter").GetTransform().LocalScale().x, 0.0f);
    grow.w.Advance(1.1);
    EXPECT_FLOAT_EQ(grow.Get("batter").GetTransform().LocalScale().x, 1.0f);
}

} // namespace
} // namespace sudsy::test::tools
