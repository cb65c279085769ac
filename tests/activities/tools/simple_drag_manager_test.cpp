/*
 * Builds small scenes as JSON around one SimpleDragManager and checks what its different drag
 * endings do to items, slots, proxy and pings. Manager() turns a Layout into objects and
 * references, the fixture loads them, and Drop() plays a gesture by calling a begin handler,
 * placing the proxy and calling an end handler. No touch input is involved, so the drop points in
 * the tests have to agree with the coordinates handed out by Manager(). Taking the pings also
 * empties them, so a check sees just those sent since the last take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/tools/simple_drag_manager.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Layout {
    // A name carries the item's target: "1" belongs to own slot 1, and "2-1" is id 2 for group 1.
    std::vector<std::string> items; // names of the items, in the container "items"
    int ownSlots = 0;               // endObjs e0.. at the top right
    std::vector<int> groups;        // slot count of groups 0, 1, ...
    std::string levelMode;
};

// Items on the left; own slots at the top right; the slots of each group side by side in a row of their own, close
// enough that one drop reaches all of them; a mouth and a model at the bottom.
Json Manager(const Layout& o) {
    Json objects = Json::array();
    Json items = Json::array();
    for (std::size_t i = 0; i < o.items.size(); ++i) {
        Json item = ToolScene::Object("item" + std::to_string(i), {-6.0f, 3.0f - 1.0f * static_cast<float>(i)});
        // The id stays unique while the name is overwritten, so two items can share a name, as the
        // two called "0" in the feeding test do.
        item["name"] = o.items[i];
        items.push_back(item);
    }
    objects.push_back({{"id", "items"}, {"name", "items"}, {"rect", {{"size", {10, 10}}}}, {"children", items}});
    Json manager = {{"type", "SimpleDragManager"},
                    {"hand", ToolScene::Ref("hand")},
                    {"runObj", ToolScene::Ref("proxy")},
                    {"dragObjsParent", ToolScene::Ref("items")},
                    {"mouth", ToolScene::Ref("mouth")},
                    {"model", ToolScene::Ref("model")},
                    {"animFood", ToolScene::Ref("food")},
                    {"hitValue", 1.0},
                    {"levelMode", o.levelMode},
                    {"isDefaultStart", true},
                    {"OnComplete", ToolScene::Ping("done")},
                    {"OnEat", ToolScene::Ping("eat")}};
    Json own = Json::array();
    for (int i = 0; i < o.ownSlots; ++i) {
        const std::string id = "e" + std::to_string(i);
        // Own slots stand at x 2, 4 and 6 on y 3, far enough apart that a drop on one is outside
        // the hitValue of 1.0 for the next. They start inactive, and becoming active is how a
        // filled slot shows.
        objects.push_back(ToolScene::Object(id, {2.0f + 2.0f * i, 3.0f}, {}, {}, false));
        own.push_back(ToolScene::Ref(id));
    }
    manager["endObjs"] = own;
    for (std::size_t g = 0; g < o.groups.size(); ++g) {
        Json slots = Json::array();
        for (int i = 0; i < o.groups[g]; ++i) {
            const std::string id = "g" + std::to_string(g) + "s" + std::to_string(i);
            // Slots are 0.3 apart, so a drop at x 2.1 is 0.1 from slot 0 and 0.2 from slot 1, both
            // within 1.0. Rows are 2 apart: y 1 for group 0 and y -1 for group 1.
            objects.push_back(
                ToolScene::Object(id, {2.0f + 0.3f * i, 1.0f - 2.0f * static_cast<float>(g)}, {}, {}, false));
            slots.push_back(ToolScene::Ref(id));
        }
        manager["group" + std::to_string(g) + "EndObjs"] = slots;
    }
    for (const char* id : {"proxy", "food", "hand"}) {
        objects.push_back(ToolScene::Object(id, {0, 0}, {}, {}, false));
    }
    objects.push_back(ToolScene::Object("mouth", {5, -4}));
    objects.push_back(ToolScene::Object("model", {-2, -4}));
    objects.push_back(ToolScene::ProbeObject("done"));
    objects.push_back(ToolScene::ProbeObject("eat"));
    objects.push_back({{"id", "game"}, {"name", "game"}, {"components", {manager}}});
    return objects;
}

class SimpleDragTest : public ::testing::Test {
protected:
    SimpleDragManager& Load(const Layout& o) {
        s.Load(Manager(o));
        return s.Component<SimpleDragManager>("game");
    }
    // Goes by index because names can repeat; at() throws when the index is past the end.
    GameObject& Item(int i) { return *s.Component<SimpleDragManager>("game").dragObjs.at(static_cast<std::size_t>(i)); }
    // The proxy of item i let go at `at` through the given end handler.
    void Drop(int i, glm::vec2 at, void (SimpleDragManager::*end)(), bool group = false) {
        auto& game = s.Component<SimpleDragManager>("game");
        // The begin handler has to fit the end handler: the tests pass group as true together with
        // EndDragGroup and leave it false for the others.
        group ? game.BeginDragGroup(&Item(i)) : game.BeginDrag(&Item(i));
        // The end handler judges the drop by where the proxy stands at that moment, so the move
        // belongs between the two calls.
        s.Place("proxy", at);
        (game.*end)();
    }
    float Alpha(GameObject& obj) { return ExtensionMethods::getAlpha(&obj); }
    ToolScene s;
};

// Three items compete for the two slots of group 1 from the same drop point. The first two fill
// slot 0 and then slot 1; the third finds both taken and returns.
TEST_F(SimpleDragTest, AGroupItemFillsTheLowestFreeSlotInReachAndComesBackWhenThereIsNone) {
    auto& game = Load({.items = {"0-1", "1-1", "2-1"}, .groups = {1, 2}});
    // The slot was built as "g1s1", so this name comes from the manager, in the same pattern as
    // the item names.
    EXPECT_EQ(game.group1EndObjs[1]->Name(), "1-1") << "slots are named index-group";
    Drop(0, {2.1f, -1.0f}, &SimpleDragManager::EndDragGroup, true);
    EXPECT_TRUE(game.group1EndObjs[0]->ActiveSelf());
    EXPECT_FALSE(game.group1EndObjs[1]->ActiveSelf());
    EXPECT_FALSE(Item(0).ActiveSelf());
    Drop(1, {2.1f, -1.0f}, &SimpleDragManager::EndDragGroup, true);
    EXPECT_TRUE(game.group1EndObjs[1]->ActiveSelf());
    Drop(2, {2.1f, -1.0f}, &SimpleDragManager::EndDragGroup, true);
    EXPECT_TRUE(Item(2).ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(Item(2)), 0.0f) << "hidden while its proxy glides back";
    s.w.Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(Item(2)), 1.0f);
    EXPECT_FALSE(s.Get("proxy").ActiveSelf());
    EXPECT_THAT(s.TakePings(), IsEmpty()) << "group 0 is not filled yet";
}

TEST_F(SimpleDragTest, InCanModeOneItemFillsEverySlotOfItsGroup) {
    auto& game = Load({.items = {"0-0"}, .groups = {3}, .levelMode = "Can"});
    // The drop at x 2.3 lies on slot 1 and 0.3 from slots 0 and 2, so whichever slot is still free
    // is in reach on each pass.
    for (int fill = 0; fill < 3; ++fill) {
        Drop(0, {2.3f, 1.0f}, &SimpleDragManager::EndDragGroup, true);
        EXPECT_TRUE(Item(0).ActiveSelf());
        EXPECT_FLOAT_EQ(Alpha(Item(0)), 1.0f) << "the item stays in view";
    }
    for (auto& slot : game.group0EndObjs) {
        EXPECT_TRUE(slot->ActiveSelf());
    }
    // Pings are taken once after all three drops, so a single entry also shows that the first two
    // fills did not end the game.
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
}

TEST_F(SimpleDragTest, TheGameEndsWhenOwnSlotsAndEveryGroupSlotAreFilled) {
    // Seven successes are needed: 3 own slots plus 2 in each group. Items 3 and 4 belong to group
    // 0 and items 5 and 6 to group 1, which is why the drop row changes at index 5.
    auto& game = Load({.items = {"0", "1", "2", "0-0", "1-0", "0-1", "1-1"}, .ownSlots = 3, .groups = {2, 2}});
    for (int i = 0; i < 3; ++i) {
        Drop(i, {2.0f + 2.0f * i, 3.0f}, &SimpleDragManager::EndDrag);
    }
    for (int i = 3; i < 7; ++i) {
        EXPECT_THAT(s.TakePings(), IsEmpty()) << "success " << i;
        Drop(i, {2.1f, i < 5 ? 1.0f : -1.0f}, &SimpleDragManager::EndDragGroup, true);
    }
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
    // The count has returned to 0 here, although it goes up with a success, as the model test
    // below shows.
    EXPECT_EQ(game.count, 0);
    EXPECT_FLOAT_EQ(Alpha(s.Get("game")), 0.0f) << "the finished game hides";
}

TEST_F(SimpleDragTest, TheCharacterEatsOnlyTheFoodItWantsAndOneAtATime) {
    // Id 0 is the food wanted first, so "1" is turned away even right on the mouth. The second "0"
    // has the right id and can be refused only because a meal is under way.
    auto& game = Load({.items = {"0", "1", "0"}});
    Drop(1, {5, -4}, &SimpleDragManager::EndDragFeed);
    EXPECT_TRUE(Item(1).ActiveSelf()) << "not the food it wants";
    EXPECT_THAT(s.TakePings(), IsEmpty());

    Drop(0, {5, -4}, &SimpleDragManager::EndDragFeed);
    EXPECT_FALSE(Item(0).ActiveSelf());
    EXPECT_TRUE(game.isEating);
    EXPECT_THAT(s.TakePings(), ElementsAre("eat.Ping"));
    EXPECT_TRUE(s.Get("food").ActiveSelf());
    Drop(2, {5, -4}, &SimpleDragManager::EndDragFeed);
    EXPECT_TRUE(Item(2).ActiveSelf()) << "refused while the first goes down";

    s.w.Advance(2.5);
    // About half of the roughly 5 second meal has passed, so the shrinking food is near half size.
    // The next step brings the total to 5.1, just past the end.
    EXPECT_NEAR(s.Get("food").GetTransform().LocalScale().x, 0.5f, 0.05f);
    s.w.Advance(2.6);
    EXPECT_FALSE(game.isEating);
    EXPECT_FALSE(s.Get("food").ActiveSelf());
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
    Drop(2, {5, -4}, &SimpleDragManager::EndDragFeed);
    EXPECT_FALSE(Item(2).ActiveSelf());
}

TEST_F(SimpleDragTest, AnItemNotNamedByANumberKeepsTheIdBefore) {
    auto& game = Load({.items = {"1", "Hat"}, .ownSlots = 2});
    // This drop is meant to miss: the origin is far from slot 1 at (4, 3). Picking the item up
    // still sets the current id to 1, which "Hat" then inherits.
    Drop(0, {0, 0}, &SimpleDragManager::EndDrag);
    s.w.Advance(0.3);
    Drop(1, {4, 3}, &SimpleDragManager::EndDrag); // slot 1's place
    EXPECT_EQ(game.curId, 1);
    EXPECT_TRUE(s.Get("e1").ActiveSelf());
}

TEST_F(SimpleDragTest, TheModelModesShowTheSlotOrCarryTheItemItself) {
    auto& game = Load({.items = {"1", "0"}, .ownSlots = 2});
    Drop(0, {-2, -4}, &SimpleDragManager::EndDragModel);
    EXPECT_TRUE(s.Get("e1").ActiveSelf());
    EXPECT_EQ(game.count, 1);
    EXPECT_THAT(s.TakePings(), IsEmpty()) << "the model mode never ends by itself";

    game.BeginDragObj(&Item(1));
    // Here the item itself is dragged, so it is placed by its own name instead of the proxy. It is
    // let go 0.5 from the model at x -2 and has to be moved exactly onto it.
    s.Place(Item(1).Name(), {-2.5f, -4.0f});
    game.EndDragModelObj();
    EXPECT_NEAR(Item(1).GetTransform().Position().x, -2.0f, 1e-4) << "put on the model";
    EXPECT_THAT(s.TakePings(), ElementsAre("done.Ping"));
}

TEST_F(SimpleDragTest, ADressItemFarFromTheModelGetsItsPictureBack) {
    auto& game = Load({.items = {"0"}});
    // The first point is on the model and the second is 5 across and 6 up from it, about 7.8 away.
    // Both must restore the picture and hide the proxy at once, as no time passes before the
    // checks.
    for (const glm::vec2 at : {glm::vec2{-2, -4}, glm::vec2{3, 2}}) {
        game.BeginDragRunObj(&Item(0));
        s.Place("proxy", at);
        game.EndDragDress();
        EXPECT_FLOAT_EQ(Alpha(Item(0)), 1.0f);
        EXPECT_FALSE(s.Get("proxy").ActiveSelf());
    }
    // Holds the result of the last drop, the far one.
    EXPECT_GE(game.dist, SimpleDragManager::kDressReach);
}

TEST_F(SimpleDragTest, AGroupItemWithABadNameStopsItsDragWithAClearLine) {
    auto& game = Load({.items = {"plate"}, .groups = {1}});
    // The name has no dash to split at. The error must come before the proxy is shown, or it would
    // be left floating in the scene.
    EXPECT_THROW(game.BeginDragGroup(&Item(0)), std::invalid_argument);
    EXPECT_FALSE(s.Get("proxy").ActiveSelf());
    try {
        game.BeginDragGroup(&Item(0));
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("is not named id-group"));
    }
}

} // namespace
} // namespace sudsy::test::tools
