/*
 * Tests a dress-up panel whose pictures are dragged as a floating copy onto a part, while an
 * under-layer keeps the earlier look visible until the new one has filled in. Scene() builds the
 * objects, Load() returns the component on the still inactive panel, and StartPanel() opens it for
 * dragging. The worn prop and the style live in Prefs and are read by the component, so tests that
 * need a stored value write it before Load(). Reveals and exits take time, so the tests check once
 * at the drop and again after advancing the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "activities/tools/simple_dressup.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;

// Indexes wrap after four pictures, so Bag(5) gives the same path as Bag(1).
std::string Bag(int i) {
    return "art/dress_bag_" + std::to_string(i % 4) + ".svg";
}
// Twelve style entries share six pictures: Hat(8) is the same path as Hat(2).
std::string Hat(int i) {
    return "art/dress_hat_" + std::to_string(i % 6) + ".svg";
}

std::string SpriteOf(GameObject& obj) {
    auto sprite = ExtensionMethods::GetSprite(&obj);
    // The null check lets this be used on an object without a sprite, such as the cleared
    // under-layer.
    return sprite ? sprite->Path() : "";
}

struct Options {
    bool styles = false; // the panel is filled from partTotalSprs by the stored style
    // Picks the way the panel leaves: true slides it out and then hides it, false shrinks it.
    bool lastHide = false;
};

// The part on the left with its under-layer, the panel of four slots (named 0 .. 3) on the right.
Json Scene(const Options& o) {
    Json slots = Json::array();
    Json refs = Json::array();
    for (int i = 0; i < 4; ++i) {
        slots.push_back(ToolScene::Object(std::to_string(i), {4.0f, 3.0f - 2.0f * i}));
        // Name and id differ on purpose: a drag reads the number in the name "2" as the chosen
        // prop, while references use the id "slot2".
        slots.back()["id"] = "slot" + std::to_string(i);
        refs.push_back(ToolScene::Ref("slot" + std::to_string(i)));
    }
    Json totals = Json::array();
    // Twelve entries make three blocks of four, one block for each of the styles 0 to 2.
    for (int i = 0; i < 12; ++i) {
        totals.push_back(Hat(i));
    }
    // The levelMode "Bag" forms both preference keys used in the tests: "DecorPartsBag" for the
    // worn prop and "Bag" for the style.
    Json dressup = {{"type", "SimpleDressup"},
                    {"part", ToolScene::Ref("part")},
                    {"partDummy", ToolScene::Ref("dummy")},
                    {"panelProps", refs},
                    {"partSprs", {Bag(0), Bag(1), Bag(2), Bag(3)}},
                    {"partTotalSprs", totals},
                    {"runObj", ToolScene::Ref("copy")},
                    {"hand", ToolScene::Ref("hand")},
                    {"hitValue", 1.0},
                    {"levelMode", "Bag"},
                    {"isSpriteGetMode", true},
                    {"isSpriteSetMode", true},
                    {"isSprChangeMode", o.styles},
                    {"isLastHide", o.lastHide},
                    {"movePoses", {ToolScene::Ref("away"), ToolScene::Ref("in")}},
                    {"doneBtn", ToolScene::Ref("done")},
                    {"OnComplete", ToolScene::Ping("finished")}};
    Json panel = ToolScene::Object("panel", {4, 0}, {dressup}, slots);
    return {ToolScene::Object("dummy", {-4, 0}, {}, {}, false),
            ToolScene::Object("part", {-4, 0}),
            ToolScene::Object("copy", {0, 0}, {}, {}, false),
            ToolScene::Object("hand", {0, 0}, {}, {}, false),
            ToolScene::Object("done", {0, -4}, {}, {}, false),
            ToolScene::Object("away", {12, 0}),
            ToolScene::Object("in", {4, 0}),
            panel,
            ToolScene::ProbeObject("finished")};
}

class SimpleDressupTest : public ::testing::Test {
protected:
    SimpleDressup& Load(const Options& o = {}) {
        s.Load(Scene(o));
        return s.Component<SimpleDressup>("panel");
    }
    // Picks up slot i and lets the floating copy go at `at`.
    void Drop(SimpleDressup& d, int i, glm::vec2 at) {
        // The lookup goes by name, so this helper works only while the slot is still named by its
        // number.
        GameObject& slot = s.Get(std::to_string(i));
        d.BeginDrag(&slot);
        // The checks in this helper hold for hits and misses alike: the slot is blank only while
        // its copy is in the air.
        EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(&slot), 0.0f);
        EXPECT_TRUE(s.Get("copy").ActiveSelf());
        s.Place("copy", at);
        d.EndDrag();
        EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(&slot), 1.0f);
        EXPECT_FALSE(s.Get("copy").ActiveSelf());
    }
    ToolScene s;
};

TEST_F(SimpleDressupTest, TheStoredChoiceIsWornAndAnythingElseFallsBackToTheFirstProp) {
    struct Case {
        std::optional<int> stored;
        int worn;
        bool logged;
    };
    // Valid props are 0 to 3. Both 9 and -3 fall back to prop 0 and must be logged, while an
    // absent value also gives 0 but without a log line.
    const Case cases[] = {{std::nullopt, 0, false}, {2, 2, false}, {9, 0, true}, {-3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetInt("DecorPartsBag", *c.stored);
        }
        std::vector<std::string> lines;
        // The sink writes into a list local to this pass, so the previous sink has to be back
        // before the list goes away.
        auto previous = Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
        Load();
        Log::SetSink(previous);
        EXPECT_EQ(SpriteOf(s.Get("part")), Bag(c.worn));
        EXPECT_TRUE(s.Get("part").ActiveSelf());
        EXPECT_EQ(SpriteOf(s.Get("dummy")), Bag(c.worn));
        EXPECT_FALSE(s.Get("panel").ActiveSelf()) << "the panel waits to be started";
        const bool logged =
            std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.find("DecorPartsBag") != l.npos; });
        EXPECT_EQ(logged, c.logged);
    }
}

TEST_F(SimpleDressupTest, EachDropRevealsOverThePreviousLookAndIsSaved) {
    auto& d = Load();
    // Clearing the under-layer makes it differ from the part, which wears Bag(0). The first drop
    // can then be seen to leave it alone instead of copying the old look into it.
    ExtensionMethods::SetSprite(&s.Get("dummy"), nullptr, 100.0f, false);
    d.StartPanel();
    EXPECT_TRUE(s.Get("panel").ActiveSelf());
    EXPECT_TRUE(s.Get("hand").ActiveSelf());

    // A distance of 1.5 is outside the hitValue of 1.0, so nothing is worn or saved. The next
    // drop, 0.5 right and 0.5 up, is about 0.71 away and counts.
    Drop(d, 3, s.At("part") + glm::vec2{1.5f, 0.0f});
    EXPECT_EQ(SpriteOf(s.Get("part")), Bag(0)) << "too far";
    EXPECT_FALSE(s.Get("done").ActiveSelf());
    EXPECT_FALSE(Prefs::HasKey("DecorPartsBag"));

    // The first applied prop reveals over what the under-layer already showed.
    Drop(d, 1, s.At("part") + glm::vec2{0.5f, 0.5f});
    EXPECT_EQ(SpriteOf(s.Get("part")), Bag(1));
    EXPECT_EQ(SpriteOf(s.Get("dummy")), "");
    EXPECT_FLOAT_EQ(ExtensionMethods::GetFill(&s.Get("part")), 0.0f);
    // The choice is saved at the drop, while the fill is still 0, so it does not depend on the
    // reveal finishing. The default of -1 cannot be mistaken for a saved prop.
    EXPECT_EQ(Prefs::GetInt("DecorPartsBag", -1), 1);
    EXPECT_TRUE(s.Get("done").ActiveSelf());
    s.w.Advance(1.1);
    EXPECT_FLOAT_EQ(ExtensionMethods::GetFill(&s.Get("part")), 1.0f);

    // The second over the first.
    Drop(d, 2, s.At("part"));
    EXPECT_TRUE(s.Get("dummy").ActiveSelf());
    EXPECT_EQ(SpriteOf(s.Get("dummy")), Bag(1));
    EXPECT_EQ(SpriteOf(s.Get("part")), Bag(2));
    s.w.Advance(1.1);
    // Once the new picture is full the under-layer is no longer needed and goes inactive.
    EXPECT_FALSE(s.Get("dummy").ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("DecorPartsBag", -1), 2);

    // A slot not named by a number keeps the id dragged before.
    s.Get("3").SetName("bag");
    GameObject& unnamed = s.Get("bag");
    d.BeginDrag(&unnamed);
    s.Place("copy", s.At("part"));
    d.EndDrag();
    // Going by its place in the panel, the renamed slot would have given Bag(3).
    EXPECT_EQ(SpriteOf(s.Get("part")), Bag(2));
}

TEST_F(SimpleDressupTest, DoneShrinksThePanelAwayThenFinishes) {
    for (bool lastHide : {false, true}) {
        SCOPED_TRACE(lastHide ? "sliding out" : "shrinking");
        auto& d = Load({.lastHide = lastHide});
        d.StartPanel();
        Drop(d, 1, s.At("part"));
        d.FromDone();
        EXPECT_FALSE(s.Get("done").ActiveSelf());
        // By 0.8 seconds the shrinking panel has already sent its ping, while the sliding one is
        // still on its way and needs the further 1.1.
        s.w.Advance(0.8);
        EXPECT_EQ(s.TakePings().size(), lastHide ? 0u : 1u);
        s.w.Advance(1.1);
        if (lastHide) {
            EXPECT_THAT(s.TakePings(), ElementsAre("finished.Ping"));
            EXPECT_FALSE(s.Get("panel").ActiveSelf());
        } else {
            // The shrinking panel sent its ping in the first interval and must not send another.
            EXPECT_TRUE(s.TakePings().empty());
        }
    }
}

TEST_F(SimpleDressupTest, TheStoredStylePicksTheBlockOfPanelPictures) {
    for (std::optional<int> style : {std::optional<int>{}, std::optional<int>{2}}) {
        SCOPED_TRACE(style ? "style 2" : "no style stored");
        // Also removes the prop saved by the drop of the pass before, so both passes start without
        // a choice.
        Prefs::DeleteAll();
        if (style) {
            Prefs::SetInt("Bag", *style);
        }
        auto& d = Load({.styles = true});
        d.StartPanel();
        // Without a stored style, block 1 is used: 1 * 4 = 4, so the slots show entries 4 to 7.
        // Style 2 starts at 8 and shows entries 8 to 11.
        const int first = style.value_or(1) * 4;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(SpriteOf(s.Get(std::to_string(i))), Hat(first + i));
        }
        Drop(d, 3, s.At("part"));
        // The part must take the picture from the chosen block, not from partSprs: slot 3 gives
        // entry 7 by default and entry 11 for style 2.
        EXPECT_EQ(SpriteOf(s.Get("part")), Hat(first + 3));
    }
}

} // namespace
} // namespace sudsy::test::tools
