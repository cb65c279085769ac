/*
 * Puts two cooker components, StoveSetup and DragControl, through the same checks, and adds a
 * check of plates and the final group for DragControl alone. CookerScene builds one scene that
 * suits either type, the fixture's Load picks the type from the test parameter, and Bring delivers
 * the dish, after which the knob takes touches. The tests then switch the stove by tapping the
 * knob or the mixer by calling MixerControl, let time pass, and read active flags, pings, sounds
 * and logged errors. The order is fixed: the dish is enabled, picked up, placed and let go before
 * the knob can be tapped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "activities/tools/drag_control.h"
#include "activities/tools/stove_setup.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"
#include "platform/ui/canvas_group.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The scene has probes for step0 and step1 whatever steps says, so at most two entries have
// something to ping. A dishName changes the object's name but not its id, which keeps the cooker's
// reference to "dish" valid.
struct CookerOptions {
    std::string type = "StoveSetup";
    int steps = 2;
    bool houseAd = false;
    std::string dishName = "dish";
};

// A dish on the left, the cooker's place for it on the right, a knob with an arrow, the 5 s bar, a fire, a mixer
// body and four mixer items (three ingredients and the mixture).
Json CookerScene(const CookerOptions& o) {
    Json steps = Json::array();
    for (int i = 0; i < o.steps; ++i) {
        steps.push_back(ToolScene::Ping("step" + std::to_string(i)));
    }
    Json cooker = {
        {"type", o.type},
        {"dragObj", ToolScene::Ref("dish")},
        {"runObj", ToolScene::Ref("copy")},
        {"targetObj", ToolScene::Ref("placed")},
        {"btn", ToolScene::Ref("knob")},
        {"btnsprs", {"art/kitchen_knob_off.svg", "art/kitchen_knob_on.svg"}},
        {"arrow", ToolScene::Ref("arrow")},
        {"hand", ToolScene::Ref("hand")},
        {"loader", ToolScene::Ref("loader")},
        {"bar", ToolScene::Ref("bar")},
        {"fryP", ToolScene::Ref("fire")},
        {"mixerP", ToolScene::Ref("mixer")},
        {"mixerItems", {ToolScene::Ref("m0"), ToolScene::Ref("m1"), ToolScene::Ref("m2"), ToolScene::Ref("m3")}},
        {"Steps", steps},
        {"nextBtn", ToolScene::Ref("next")},
        {"moreBtn", ToolScene::Ref("more")},
        {"groups", {ToolScene::Ref("stage"), ToolScene::Ref("final")}}};
    // The soundIndex of 3 is what makes the StoveSetup mixer play p3 in a later test; DragControl
    // is given no index and plays p4.
    if (o.type == "StoveSetup") {
        cooker.erase("groups");
        cooker["soundIndex"] = 3;
    }
    Json dish = ToolScene::Object("dish", {-5, 0}, {}, {}, false);
    dish["name"] = o.dishName;
    Json knob = ToolScene::Object(
        "knob", {4, -3}, {{{"type", "Button"}, {"onClick", {ToolScene::Bind("cooker", o.type, "StoveControl")}}}});
    // The knob starts closed to touches, so a true KnobTakesTouches can come only from the cooker
    // having opened it.
    knob["components"][1]["interactable"] = false;
    // The arrow sits on the knob without taking its touches.
    Json arrow = ToolScene::Object("arrow", {0, 0}, {}, {}, false);
    arrow["components"][0]["raycastTarget"] = false;
    knob["components"][1]["blocksRaycasts"] = false;
    Json objects = {dish,
                    ToolScene::Object("placed", {3, 0}, {}, {}, false),
                    knob,
                    ToolScene::Object("copy", {0, 0}, {}, {}, false),
                    arrow,
                    ToolScene::Object("hand", {0, 4}, {}, {}, false),
                    ToolScene::Object("loader", {0, 4}, {}, {ToolScene::Object("bar", {0, 0})}, false),
                    ToolScene::Object("fire", {3, -1}, {}, {}, false),
                    ToolScene::Object("mixer", {-3, -3}),
                    ToolScene::Object("m0", {-3, -3}),
                    ToolScene::Object("m1", {-3, -3}),
                    ToolScene::Object("m2", {-3, -3}),
                    ToolScene::Object("m3", {-3, -3}, {}, {}, false),
                    ToolScene::Object("next", {0, 2}, {}, {}, false),
                    ToolScene::Object("more", {1, 2}, {}, {}, false),
                    ToolScene::Object("stage", {0, 0}),
                    ToolScene::Object("final", {0, 0}, {}, {}, false),
                    ToolScene::ProbeObject("step0"),
                    ToolScene::ProbeObject("step1"),
                    {{"id", "cooker"}, {"name", "cooker"}, {"components", {cooker}}}};
    // The ad goes in behind the cooker. Code that reaches the cooker through objects.back()
    // therefore works only on a scene without the ad.
    if (o.houseAd) {
        objects.push_back(ToolScene::Object("housead300x250", {0, 0}));
    }
    return objects;
}

// The parameter is a component type name. It serves as the type in the scene, as the lookup key
// and as the start of the expected error text.
class CookerTest : public ::testing::TestWithParam<std::string> {
protected:
    // Overwrites any type the caller set with the test parameter. The returned reference belongs
    // to the loaded scene, so a test that loads again has to use the new one.
    sudsy::Cooker& Load(CookerOptions o = {}) {
        o.type = GetParam();
        s.Load(CookerScene(o));
        return *static_cast<sudsy::Cooker*>(s.Get("cooker").GetComponent(GetParam()));
    }
    // The dish brought in and let go with its copy `gap` units right of the cooker's place.
    void Bring(sudsy::Cooker& cooker, float gap) {
        // The dish is enabled and given 1.1 s before it is picked up. The cooker's place is at x =
        // 3, so the copy's distance from it at release is exactly the gap.
        cooker.EnableDragObj();
        s.w.Advance(1.1);
        GameObject& dish = *cooker.dragObj;
        // Calling through the concrete type picks the version DragControl offers, whether or not
        // the base's is virtual.
        if (auto* control = dynamic_cast<DragControl*>(&cooker)) {
            control->BeginDragRunObj(&dish);
        } else {
            cooker.BeginDragRunObj(&dish);
        }
        s.Place("copy", glm::vec2(3.0f + gap, 0.0f));
        // The two types end a drag through differently named methods. The cast in the other branch
        // is unchecked and holds only while the suite runs with these two types; a third would
        // need a branch of its own.
        if (auto* stove = dynamic_cast<StoveSetup*>(&cooker)) {
            stove->EndDrag();
        } else {
            static_cast<DragControl&>(cooker).EndDragCap();
        }
    }
    bool KnobTakesTouches() { return s.Get("knob").GetComponent<CanvasGroup>()->interactable; }
    ToolScene s;
};

TEST_P(CookerTest, TheDishLandsStrictlyWithinFourUnitsAndThenTheKnobIsOffered) {
    // The gap of 4.0 is exact in float (3 + 4 = 7, and 7 - 3 = 4), so it tests the limit itself:
    // 4.0 is refused and 3.99 lands.
    for (const float gap : {4.0f, 3.99f}) {
        SCOPED_TRACE(gap);
        sudsy::Cooker& cooker = Load();
        Bring(cooker, gap);
        const bool lands = gap < 4.0f;
        EXPECT_EQ(s.Get("placed").ActiveSelf(), lands);
        EXPECT_EQ(cooker.dragObj->ActiveSelf(), !lands);
        // The alpha is back at 1 in both cases: a dish that landed is hidden by its active flag,
        // and one that missed has to be fully visible again.
        EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(cooker.dragObj.get()), 1.0f);
        EXPECT_FALSE(s.Get("copy").ActiveSelf());
        EXPECT_EQ(s.Get("arrow").ActiveSelf(), lands);
        EXPECT_EQ(KnobTakesTouches(), lands);
        EXPECT_EQ(s.TakeSounds(), lands ? std::vector<std::string>{"dropSrc"} : std::vector<std::string>{});
    }
}

TEST_P(CookerTest, EachStoveCycleFiresTheNextStepAndTheKnobWaitsFiveSeconds) {
    // One cycle is a tap that switches on, 5 s of loading with the knob closed, and a tap that
    // switches off and fires the step at the current count. Two cycles use up both steps and leave
    // count at 2.
    sudsy::Cooker& cooker = Load();
    Bring(cooker, 0.0f);
    for (const char* step : {"step0.Ping", "step1.Ping"}) {
        s.w.Tap(s.At("knob"));
        EXPECT_TRUE(cooker.isStoveOn);
        EXPECT_TRUE(s.Get("fire").ActiveSelf());
        EXPECT_TRUE(s.Get("loader").ActiveSelf());
        EXPECT_FALSE(KnobTakesTouches());
        s.w.Tap(s.At("knob"));
        EXPECT_TRUE(cooker.isStoveOn) << "a second press within 5 s cannot happen";
        // After 2.5 of 5 s the bar is at half its width. The next 2.6 s bring the total to 5.1,
        // just past the end.
        s.w.Advance(2.5);
        EXPECT_NEAR(s.Get("bar").GetTransform().LocalScale().x, 0.5f, 0.05f);
        s.w.Advance(2.6);
        EXPECT_TRUE(KnobTakesTouches());
        EXPECT_FALSE(s.Get("loader").ActiveSelf());
        s.w.Tap(s.At("knob"));
        EXPECT_FALSE(cooker.isStoveOn);
        EXPECT_FALSE(s.Get("fire").ActiveSelf());
        EXPECT_THAT(s.TakePings(), ElementsAre(step));
        // The test offers the knob for the next cycle itself, because the steps here are plain
        // pings.
        cooker.EnableStove();
    }
    EXPECT_EQ(cooker.count, 2);
}

TEST_P(CookerTest, AMissingStepStopsTheSwitchAndLeavesTheStoveAsItWas) {
    // With one step, the first cycle uses index 0 and raises count to 1. The second looks for
    // index 1, which stops the switch-off before the stove state or the count changes.
    sudsy::Cooker& cooker = Load({.steps = 1});
    Bring(cooker, 0.0f);
    for (int cycle = 0; cycle < 2; ++cycle) {
        s.w.Tap(s.At("knob"));
        s.w.Advance(5.1);
        s.w.Tap(s.At("knob"));
        cooker.EnableStove();
    }
    const auto errors = s.w.Errors();
    // This must be an ASSERT, since front() on an empty list would be undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), HasSubstr(GetParam() + ".Steps has 1 entries, no index 1"));
    EXPECT_TRUE(cooker.isStoveOn) << "the stove stays on";
    EXPECT_EQ(cooker.count, 1);
}

TEST_P(CookerTest, TheMixerFadesItsIngredientsIntoTheMixtureAndShakes) {
    sudsy::Cooker& cooker = Load();
    const float rest = s.At("mixer").y;
    cooker.MixerControl();
    EXPECT_TRUE(s.Get("m3").ActiveSelf());
    // Both extremes start at the rest height and can only widen, so their difference is the full
    // travel of the shake over the 60 frames.
    float lowest = rest;
    float highest = rest;
    for (int frame = 0; frame < 60; ++frame) {
        s.w.Step();
        lowest = std::min(lowest, s.At("mixer").y);
        highest = std::max(highest, s.At("mixer").y);
    }
    EXPECT_GT(highest - lowest, 0.05f);
    // The mixer may move 0.07 either way from its rest height; the extra 0.0001 absorbs float
    // rounding.
    EXPECT_LE(highest, rest + 0.0701f);
    EXPECT_GE(lowest, rest - 0.0701f);
    s.w.Advance(4.2);
    for (int cycle = 0; cycle < 2; ++cycle) {
        cooker.MixerControl(); // off
        // Both passes expect step0, so the mixer leaves count alone, whereas each completed knob
        // cycle moves it on.
        EXPECT_THAT(s.TakePings(), ElementsAre("step0.Ping")) << "the mixer always fires the current step";
        // The mixer is compared with the height at which it was switched off, which need not be
        // its rest height.
        const float stopped = s.At("mixer").y;
        s.w.Step(3);
        EXPECT_FLOAT_EQ(s.At("mixer").y, stopped);
        cooker.EnableStove();
        cooker.MixerControl(); // on again
        s.w.Advance(5.1);
    }
}

TEST_P(CookerTest, AStepMayOfferTheKnobAgainAndTheMixerPlaysOneSound) {
    // Guards the order inside the switch-off. The step calls EnableStove, which shows the arrow
    // and opens the knob; if the cooker closed them after running the step, that offer would be
    // lost. The step is added through objects.back(), which is the cooker here because no ad was
    // asked for.
    Json objects = CookerScene({.type = GetParam()});
    // The first step offers the knob again at once.
    objects.back()["components"][0]["Steps"][0].push_back(ToolScene::Bind("cooker", GetParam(), "EnableStove"));
    s.Load(objects);
    auto& cooker = *static_cast<sudsy::Cooker*>(s.Get("cooker").GetComponent(GetParam()));
    cooker.MixerControl();
    const std::string sound = GetParam() == "StoveSetup" ? "particleSrc1:p3" : "particleSrc1:p4";
    // The order counts too: the mixer's own sound comes before the button click.
    EXPECT_THAT(s.TakeSounds(), ElementsAre(sound, "btnClickSrc"));
    s.w.Advance(5.1);
    cooker.MixerControl();
    EXPECT_FALSE(cooker.isStoveOn);
    EXPECT_TRUE(s.Get("arrow").ActiveSelf());
    EXPECT_TRUE(KnobTakesTouches()) << "switched off before the step ran";
}

TEST_P(CookerTest, TheFinishShowsTheHouseAdOnlyWhenTheSceneHasOne) {
    for (const bool houseAd : {false, true}) {
        SCOPED_TRACE(houseAd);
        sudsy::Cooker& cooker = Load({.houseAd = houseAd});
        // The ad is looked up only in the scene that has one; the other pass shows that finishing
        // works without it.
        if (houseAd) {
            EXPECT_FALSE(s.Get("housead300x250").ActiveSelf()) << "hidden when the cooker starts";
        }
        cooker.LevelFinished1();
        EXPECT_TRUE(s.Get("next").ActiveSelf());
        EXPECT_TRUE(s.Get("more").ActiveSelf());
        if (houseAd) {
            EXPECT_TRUE(s.Get("housead300x250").ActiveSelf());
        }
        EXPECT_THAT(s.TakeSounds(), ElementsAre("levelFinishSrc"));
    }
}

// These strings have to be the component names the scene loader knows, as they go straight into
// the scene's type field.
INSTANTIATE_TEST_SUITE_P(BothCookers, CookerTest, ::testing::Values("StoveSetup", "DragControl"));

TEST(CookingStationTest, APlateStaysInViewAndTheFinalGroupGrowsIn) {
    ToolScene s;
    // The name "Plate" is what sets this dish apart: it stays opaque while its copy is dragged,
    // and the copy is not given a picture.
    s.Load(CookerScene({.type = "DragControl", .dishName = "Plate"}));
    auto& station = s.Component<DragControl>("cooker");
    station.EnableDragObj();
    s.w.Advance(1.1);
    station.BeginDragRunObj(station.dragObj.get());
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(station.dragObj.get()), 1.0f);
    EXPECT_FALSE(ExtensionMethods::GetSprite(&s.Get("copy"))) << "the copy keeps its own picture";
    EXPECT_EQ(station.curName, "Plate");
    s.Place("copy", {3, 0});
    station.EndDragPlate();
    EXPECT_TRUE(s.Get("placed").ActiveSelf());
    EXPECT_FALSE(s.Get("arrow").ActiveSelf()) << "a plate does not offer the knob";

    station.ShowFinalGroup();
    EXPECT_FALSE(s.Get("stage").ActiveSelf());
    EXPECT_TRUE(s.Get("final").ActiveSelf());
    EXPECT_FLOAT_EQ(s.Get("final").GetTransform().LocalScale().x, 0.5f);
    EXPECT_TRUE(s.Get("next").ActiveSelf());
    // The final group is shown at half size at once and reaches full size within the 2.1 s waited
    // here.
    s.w.Advance(2.1);
    EXPECT_FLOAT_EQ(s.Get("final").GetTransform().LocalScale().x, 1.0f);
}

} // namespace
} // namespace sudsy::test::tools
