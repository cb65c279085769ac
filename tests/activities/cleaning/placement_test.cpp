/*
 * Tests three ways of putting things where they belong: items dragged to targets, rubbish dragged
 * into bins, and toys carried by a tool. A loader for each builds the scene as JSON, merges in or
 * fixes the manager's fields, and lets the first frame pass. The tests then play drags and read
 * back active flags, positions, parents, counter texts and the completions noted by the probe.
 * Most tests make a new world for each variant, because a placed item changes what the next drag
 * may do.
 */
#include "activities/cleaning/drag_and_drop_manager.h"
#include "activities/cleaning/drag_and_drop_with_tool_manager.h"
#include "activities/cleaning/dustbin_cleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/cleaning/cleaning_test_support.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using namespace cleaning_test;
using ::testing::ElementsAre;

// Five items on the left (x -6, y 3 down to -3), their counterparts in the middle, two targets on the right.
struct Placement {
    // Laid over the default manager fields key by key: a list given here replaces the default list
    // as a whole.
    Json fields = Json::object();
    bool listener = true;
};

// Returns false when the scene does not load, so callers wrap it in ASSERT_TRUE. On success the
// items already have their group names, which Item relies on.
bool LoadManager(test::TestWorld& w, const Placement& p) {
    std::vector<Json> ui;
    std::vector<std::string> items, placed;
    for (int i = 0; i < 5; ++i) {
        items.push_back("item" + std::to_string(i));
        placed.push_back("placed" + std::to_string(i));
        Json item = Piece(items.back(), {-6.0f, 3.0f - 1.5f * static_cast<float>(i)});
        // The trigger sits on the item but calls the manager on "game", so one manager serves all
        // five items.
        item["components"].push_back(
            Handlers("game", "DragAndDropManager", "beginDragItems", "onDragItems", "EndDragItems"));
        ui.push_back(item);
        ui.push_back(Piece(placed.back(), {-1.0f, 3.0f - 1.5f * static_cast<float>(i)}));
    }
    ui.push_back(Piece("target0", {5, 2}));
    ui.push_back(Piece("target1", {5, -2}));
    ui.push_back(Obj("count", {{"rect", {{"size", {300, 80}}}}, {"components", {{{"type", "Text"}}}}}));
    Json manager = {{"type", "DragAndDropManager"},
                    {"DragObjects", Refs(items)},
                    {"DragEndObjects", Refs(placed)},
                    {"DragHit", Refs({"target0", "target1"})},
                    {"ItemSeparator", {"2", "3"}},
                    {"TutorialMode", false},
                    {"dragCountText", {{"object", RefTo("count")}, {"component", "Text"}}}};
    // Without a listener the key is absent, not an empty list.
    if (p.listener) {
        manager["onCompleteDrag"] = {Done()};
    }
    // Comes after the defaults so that the test's own values win.
    manager.update(p.fields);
    if (!LoadUi(w, ui, {Obj("game", {{"components", {manager}}})})) {
        return false;
    }
    w.Advance(1.1); // set-up runs a second after start
    return true;
}

// Rebuilds the name the manager gives at set-up, so it works only after LoadManager and only for
// groups of 2 and 3. With other group sizes the lookup misses.
GameObject* Item(test::TestWorld& w, int i) {
    return flow_test::Find(w, "DragObjects-" + std::string(i < 2 ? "0" : "1") + "-" + std::to_string(i));
}
// Must stay in step with the item positions in LoadManager: item 3 is at (-6, -1.5).
glm::vec2 Home(int i) {
    return {-6.0f, 3.0f - 1.5f * static_cast<float>(i)};
}
std::string CountText(test::TestWorld& w) {
    return flow_test::Find(w, "count")->GetComponent<Text>()->text;
}

TEST(DragAndDropTest, ItemsAreNamedByGroupAndDropOnlyOnTheirOwnTargetWithinThree) {
    struct Drop {
        glm::vec2 at;
        bool placed;
    };
    // Item 3 belongs to target 1 at (5, -2).
    const Drop drops[] = {{{5, 2}, false}, {{5.0f - 3.05f, -2.0f}, false}, {{5.0f - 2.9f, -2.0f}, true}};
    // A new world for each drop, so an item placed in one case can't affect the next.
    for (const Drop& d : drops) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{d.at.x, d.at.y}));
        test::TestWorld w;
        ASSERT_TRUE(LoadManager(w, {}));
        ASSERT_NE(Item(w, 3), nullptr);
        EXPECT_EQ(flow_test::Find(w, "game")->GetComponent<DragAndDropManager>()->DragHit[1]->Name(), "1")
            << "targets are named by index";
        w.Drag(Home(3), d.at);
        w.Advance(0.4); // a miss glides home
        EXPECT_EQ(Item(w, 3)->ActiveSelf(), !d.placed);
        EXPECT_EQ(flow_test::Find(w, "placed3")->ActiveSelf(), d.placed);
        EXPECT_NEAR(Item(w, 3)->GetTransform().Position().x, Home(3).x, 1e-4) << "back where it was taken";
        // Unlike the count in the bins, this text stays empty until the first item is placed.
        EXPECT_EQ(CountText(w), d.placed ? "1/5" : "");
    }
}

TEST(DragAndDropTest, OneByOneRefusesAnItemBeforeItsTurnWithOrWithoutCounterparts) {
    for (bool counterparts : {true, false}) {
        SCOPED_TRACE(counterparts ? "with counterparts" : "without counterparts");
        test::TestWorld w;
        // The outer braces fill Placement, the next pair makes the JSON object for its `fields`,
        // and the inner ones are key and value.
        ASSERT_TRUE(LoadManager(w, {{{"Isonebyone", true}, {"EndObjectVisible", counterparts}}}));
        // The target is the right one for item 1, so only its turn can be the reason for the
        // refusal.
        w.Drag(Home(1), {5, 2});
        w.Advance(0.4);
        EXPECT_TRUE(Item(w, 1)->ActiveSelf()) << "item 0 comes first";
        EXPECT_EQ(flow_test::Find(w, "game")->GetComponent<DragAndDropManager>()->CompletedItems, 0);
        w.Drag(Home(0), {5, 2});
        // The same drag as before now succeeds, because item 0 has been placed.
        w.Drag(Home(1), {5, 2});
        EXPECT_FALSE(Item(w, 1)->ActiveSelf());
        EXPECT_EQ(CountText(w), "2/5");
    }
}

TEST(DragAndDropTest, FreezeModeTakesOneDropThenIgnoresEveryDrag) {
    test::TestWorld w;
    ASSERT_TRUE(LoadManager(w, {{{"isFreezeMode", true}}}));
    w.Drag(Home(0), {5, 2});
    EXPECT_TRUE(flow_test::Find(w, "game")->GetComponent<DragAndDropManager>()->isFreeze);
    // No time passes after this drag, so an item that had moved at all would still be gliding and
    // fail the position check below.
    w.Drag(Home(1), {5, 2});
    EXPECT_TRUE(Item(w, 1)->ActiveSelf());
    EXPECT_NEAR(Item(w, 1)->GetTransform().Position().x, Home(1).x, 1e-4) << "not even dragged";
    EXPECT_EQ(CountText(w), "1/5");
    // One drop out of five ends the dragging but does not count as completion.
    EXPECT_EQ(DoneCount(), 0);
}

TEST(DragAndDropTest, FinishesOnceAndOnlyActsWithAListener) {
    for (bool listener : {true, false}) {
        SCOPED_TRACE(listener ? "with a listener" : "without");
        test::TestWorld w;
        // The second value is Placement's `listener`, not a manager field.
        ASSERT_TRUE(LoadManager(w, {{{"isLastHide", true}}, listener}));
        const glm::vec2 targets[] = {{5, 2}, {5, 2}, {5, -2}, {5, -2}, {5, -2}};
        for (int i = 0; i < 5; ++i) {
            w.Drag(Home(i), targets[i]);
        }
        // The log line comes with or without a listener; the probe call and the hiding depend on
        // one.
        EXPECT_EQ(w.CountLog("DRAG AND DROP FINISHED"), 1);
        EXPECT_EQ(DoneCount(), listener ? 1 : 0);
        EXPECT_EQ(flow_test::Find(w, "game")->ActiveSelf(), !listener) << "hidden only with a listener";
    }
}

TEST(DragAndDropTest, FridgeTintsTheCounterpartWhite) {
    test::TestWorld w;
    ASSERT_TRUE(LoadManager(w, {{{"CustomEndMode", true}, {"LevelName", "Fridge"}}}));
    // No channel is 1 beforehand, so the check proves that all four are overwritten, opacity
    // included.
    flow_test::Find(w, "placed0")->GetComponent<Image>()->color = Color{0.2f, 0.3f, 0.4f, 0.5f};
    w.Drag(Home(0), {5, 2});
    EXPECT_EQ(flow_test::Find(w, "placed0")->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
    // curEndObj is static and so shared by all managers; after a drop it points to the counterpart
    // just shown.
    EXPECT_EQ(DragAndDropManager::curEndObj.get(), flow_test::Find(w, "placed0"));
}

TEST(DragAndDropTest, AnItemWithoutATargetIsReportedAtSetUp) {
    test::TestWorld w;
    // Groups of 2, 2 and 1 put item 4 in group 2, while the targets stop at index 1. Loading still
    // succeeds; the mistake is only logged.
    ASSERT_TRUE(LoadManager(w, {{{"ItemSeparator", {"2", "2", "1"}}}}));
    EXPECT_TRUE(w.HasLog("ERROR: DragAndDropManager: DragObjects[4] belongs to target 2, but DragHit has 2 entries: "
                         "it can never be placed"))
        << ::testing::PrintToString(w.Errors());
}

// --- dustbins ---

// Three items under "rubbish" (two for bin 0, one for bin 1 unless the separator is empty), their counterparts,
// two bins with a lid on the first, the bin's two places.
bool LoadBins(test::TestWorld& w, Json fields) {
    // Items and stickers are matched by position in their parents, so both lists are filled in the
    // same order.
    std::vector<Json> items, stickers;
    for (int i = 0; i < 3; ++i) {
        Json item = Piece("junk" + std::to_string(i), {-6.0f, 2.0f - 2.0f * static_cast<float>(i)});
        item["components"].push_back(
            Handlers("bins", "DustbinCleanup", "beginDragItems", "onDragItems", "EndDragItems"));
        items.push_back(item);
        stickers.push_back(Piece("sticker" + std::to_string(i), {0, 4}));
    }
    // Both bins carry the same name, so they get ids of their own to be told apart. The lid is a
    // child, placed one unit above its bin's centre.
    Json bin0 = Piece("Dustbin", {3, 0}, -1.0f, {Piece("Lid", {0, 1})});
    bin0["id"] = "bin0";
    Json bin1 = Piece("Dustbin", {3, -4});
    bin1["id"] = "bin1";
    Json manager = {{"type", "DustbinCleanup"},
                    {"DragObjectParent", RefTo("rubbish")},
                    {"DragEndObjectParent", RefTo("stickers")},
                    {"OuterParent", RefTo("layer")},
                    {"CanLidAnimMode", true},
                    {"TutorialMode", false},
                    {"dragCountText", {{"object", RefTo("count")}, {"component", "Text"}}},
                    {"onCompleteDrag", {Done()}}};
    // A null in `fields` also replaces the default, which is how a test takes a reference away.
    manager.update(fields);
    Json bins =
        Obj("bins", {{"rect", {{"size", {10, 10}}}},
                     {"components", {manager}},
                     {"children", {bin0, bin1, Piece("DustBinOutPos", {3, -8}), Piece("DustBinInPos", {3, 0})}}});
    // No extra waiting here: the tests find the counter filled in after the single frame LoadUi
    // lets pass.
    return LoadUi(w, {Piece("rubbish", {0, 0}, -1.0f, items), Piece("stickers", {0, 0}, -1.0f, stickers), bins,
                      Obj("count", {{"rect", {{"size", {300, 80}}}}, {"components", {{{"type", "Text"}}}}}),
                      Obj("layer", {{"rect", {{"size", {10, 10}}}}})});
}

TEST(DustbinTest, AnEmptySeparatorPutsEverythingInTheFirstBinCountingFromZero) {
    test::TestWorld w;
    ASSERT_TRUE(LoadBins(w, Json::object()));
    EXPECT_EQ(CountText(w), "0 / 3");
    for (int i = 0; i < 3; ++i) {
        // The drop point is about 0.7 units from bin 0 and well over 4 from bin 1, so it can only
        // mean the first bin.
        w.Drag({-6.0f, 2.0f - 2.0f * static_cast<float>(i)}, {3.5f, 0.5f});
    }
    EXPECT_EQ(CountText(w), "3 / 3");
    EXPECT_TRUE(flow_test::Find(w, "sticker2")->ActiveSelf());
    EXPECT_EQ(DoneCount(), 1);
}

TEST(DustbinTest, TheLidOpensNearTheBinAndARefusedItemGlidesBackUnderItsParent) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "plain");
        test::TestWorld w;
        ASSERT_TRUE(LoadBins(w, {{"ItemSeparator", {"2", "1"}}, {"ReverseOpen", reverse}}));
        GameObject* lid = flow_test::Find(w, "Lid");
        // Sizes 2 and 1 put item 2 in group 1. The name must be looked up after loading, since the
        // scene calls it "junk2".
        GameObject* junk = flow_test::Find(w, "DragObjects-1-2");
        ASSERT_NE(junk, nullptr);
        // Item 2 belongs to bin 1: held over bin 0 the lid opens all the same, let go it is refused.
        Stroke(w, {-6, -2}, {{-3, -1}, {1.0f, 0.0f}}, false);
        // While held, the item hangs under the outer layer instead of its own parent.
        EXPECT_EQ(&junk->GetTransform().Parent()->GetGameObject(), flow_test::Find(w, "layer"));
        // The pointer stays down at (1, 0), two units from the bin, while the lid gets time to
        // turn.
        w.Advance(1.0);
        // Euler angles are read as 0 to 360, so a turn of -40 degrees shows up as 320.
        EXPECT_NEAR(lid->GetTransform().EulerAngles().z, reverse ? 40.0f : 320.0f, 0.5f);
        // Let go almost at the centre of bin 0, so distance can't be the reason for the refusal.
        Continue(w, {{3.0f, 0.2f}});
        w.Advance(0.1);
        EXPECT_GT(std::abs(junk->GetTransform().Position().x - (-6.0f)), 0.5f) << "still on its way";
        w.Advance(0.35);
        EXPECT_NEAR(junk->GetTransform().Position().x, -6.0f, 1e-3);
        EXPECT_EQ(&junk->GetTransform().Parent()->GetGameObject(), flow_test::Find(w, "rubbish"));
        // Back in its old place as the third child, not merely under the right parent.
        EXPECT_EQ(junk->GetTransform().SiblingIndex(), 2);
        w.Advance(1.0);
        // A closed lid may read slightly below 360 instead of near 0. Taking the smaller of z and
        // 360 - z treats 359.8 as 0.2.
        const float z = lid->GetTransform().EulerAngles().z;
        EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 0.5f) << "shut again";
        EXPECT_EQ(CountText(w), "0 / 3");
    }
}

TEST(DustbinTest, WithoutOuterParentTheDragStopsWithALineThatNamesIt) {
    test::TestWorld w;
    // The scene loads without the reference; the error appears only when a drag needs it.
    ASSERT_TRUE(LoadBins(w, {{"OuterParent", nullptr}}));
    w.Drag({-6, 2}, {3, 0});
    bool named = false;
    for (const auto& line : w.Errors()) {
        named = named || line.find("DustbinCleanup.OuterParent is not set") != std::string::npos;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(w.Errors());
    EXPECT_EQ(CountText(w), "0 / 3");
}

// --- carrying with a tool ---

bool LoadCarrier(test::TestWorld& w) {
    std::vector<Json> ui;
    std::vector<std::string> toys, slots;
    for (int i = 0; i < 3; ++i) {
        toys.push_back("toy" + std::to_string(i));
        Json toy = Piece(toys.back(), {-2.0f + 2.0f * static_cast<float>(i), -3.0f});
        // Toy 1 gets a picture of its own, so a slot that shows it can be traced back to that toy.
        toy["components"][0]["sprite"] = i == 1 ? "art/toy_ball.svg" : "art/toy_duck.svg";
        ui.push_back(toy);
        slots.push_back("slot" + std::to_string(i));
    }
    // The slots are children of the box, so their positions are offsets: slot0 ends up at (4, 3)
    // in the world.
    ui.push_back(
        Piece("box", {5, 2}, -1.0f, {Piece("slot0", {-1, 1}), Piece("slot1", {0, 1}), Piece("slot2", {1, 1})}));
    // The tip hangs one unit below the tool. With the tool at (0, -1.8) the tip is at (0, -2.8),
    // 0.2 from toy 1.
    Json grabber = Piece("grabber", {-6, 2}, -1.0f, {Piece("tip", {0, -1}), Piece("carried", {0, -1})});
    // Here the tool takes the drag events, not the toys, which have no trigger.
    grabber["components"].push_back({{"type", "EventTrigger"},
                                     {"BeginDrag", {Bind("carrier", "DragAndDropWithToolManager", "beginDragTool")}},
                                     {"Drag", {Bind("carrier", "DragAndDropWithToolManager", "onDragTool")}},
                                     {"EndDrag", {Bind("carrier", "DragAndDropWithToolManager", "EndDragTool")}}});
    ui.push_back(grabber);
    ui.push_back(Obj("count", {{"rect", {{"size", {300, 80}}}}, {"components", {{{"type", "Text"}}}}}));
    Json manager = {{"type", "DragAndDropWithToolManager"},
                    {"countTxt", {{"object", RefTo("count")}, {"component", "Text"}}},
                    {"DragObjects", Refs(toys)},
                    {"DragHit", Refs({"box"})},
                    {"DragEndObjects", Refs(slots)},
                    {"DragTool", RefTo("grabber")},
                    {"hitObjOnTool", RefTo("carried")},
                    {"ToolHit", RefTo("tip")},
                    {"ItemSeparator", {"3"}},
                    {"TutorialMode", false},
                    {"TotalDragItems", 1},
                    {"onCompleteDrag", {Done()}}};
    return LoadUi(w, ui, {Obj("carrier", {{"components", {manager}}})});
}

TEST(CarryingToolTest, DeliveriesFillTheSlotsInOrderAndAFarReleaseKeepsTheItem) {
    test::TestWorld w;
    ASSERT_TRUE(LoadCarrier(w));
    auto* carrier = flow_test::Find(w, "carrier")->GetComponent<DragAndDropWithToolManager>();
    // Toy 1 picked up (its tip within 0.5), then let go far from the box: it stays on the tool.
    Stroke(w, {-6, 2}, {{-3, 0}, {0.0f, -1.8f}, {-4, 0}});
    EXPECT_TRUE(carrier->isCatched);
    GameObject* toy1 = carrier->DragObjects[1].get();
    EXPECT_EQ(toy1->Name(), "DragObjects-0-1");
    EXPECT_FALSE(toy1->ActiveSelf());
    EXPECT_TRUE(flow_test::Find(w, "carried")->ActiveSelf());
    // Checked right after the release frame: the tool is home at once, without a glide to wait
    // for.
    EXPECT_NEAR(flow_test::Find(w, "grabber")->GetTransform().Position().x, -6.0f, 1e-4);
    // The next drag delivers it into the first slot.
    Stroke(w, {-6, 2}, {{-3, 0}, {5.0f, 3.0f}});
    EXPECT_FALSE(carrier->isCatched);
    // Toy 1 lands in slot 0: slots are filled in order of delivery, not by the toy's index.
    EXPECT_EQ(flow_test::Find(w, "slot0")->GetComponent<Image>()->sprite, toy1->GetComponent<Image>()->sprite);
    EXPECT_EQ(flow_test::Find(w, "count")->GetComponent<Text>()->text, "1/4") << "the configured 1 plus three toys";
    for (int toy : {0, 2}) {
        const float x = -2.0f + 2.0f * static_cast<float>(toy);
        // One stroke does both jobs. At y = -2 the tip is exactly on the toy at y = -3, and at (5,
        // 3) it is on the box's centre at (5, 2).
        Stroke(w, {-6, 2}, {{-3, 0}, {x, -2.0f}, {5.0f, 3.0f}});
    }
    // Three deliveries finish the game although the counter's total reads 4: the end depends on
    // the toys, not on the displayed total.
    EXPECT_EQ(w.CountLog("DRAG AND DROP FINISHED"), 1);
    EXPECT_EQ(DoneCount(), 1);
    EXPECT_FALSE(flow_test::Find(w, "grabber")->ActiveSelf());
    EXPECT_TRUE(flow_test::Find(w, "slot2")->ActiveSelf());
}

} // namespace
} // namespace sudsy
