/*
 * Plays a station of slots, pieces and a screwdriver, built as JSON, through two phases: pieces
 * are dropped into free slots of their group, then the driver screws the slots. Station() turns a
 * Layout into scene objects and Load() starts the component on them. Drop() and Drive() stand in
 * for a touch: they call the begin method, move the dragged object and call the end method. When
 * the last slot is filled, the count and the placed flags start afresh for the driver, so the
 * tests fill the slots and call EnableScewDriver() before driving. Outcomes are read from active
 * flags, sounds and pings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "activities/tools/drag_group_tool.h"
#include "activities/tools/screw_setup.h"
#include "activities/tools/tool_test_kit.h"
#include "core/extension_methods.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Slots: g0 at x = 0, 2, 4 (y 0); g1 at x = 0, 2 (y -3); g2 at x = 6 (y -3). Pieces wait at y = 4.
struct Layout {
    std::string type = "ScrewSetup";
    // Slots per group, and with them pieces per group. A 0 keeps the group's number but adds no
    // piece, so {1, 0, 1} makes piece 1 a member of group 2.
    std::vector<int> sizes{3, 2};
    bool isOnebyone = false;
    // Number of entries in screwAnimObjs. The screws of group 0 use them up one by one, so a group
    // of 3 needs 3 of them.
    int turning = 3;
    // Adds a target to endObjs that lies in no group, to show that it is not counted among the
    // slots to fill.
    bool endObj = false;
};

// Neighbours in a row are 2 apart and the reach (hitValue) is 1.0, so a drop is never near enough
// to two slots at once.
glm::vec2 SlotAt(int g, int i) {
    return {2.0f * static_cast<float>(i) + (g == 2 ? 6.0f : 0.0f), g == 0 ? 0.0f : -3.0f};
}

Json Station(const Layout& l) {
    Json objects = Json::array();
    Json pieces = Json::array();
    // The order matters: the first event fires when the last slot is filled, the second when a
    // group has been driven.
    Json events = Json::array({ToolScene::Ping("filled"), ToolScene::Ping("driven")});
    Json station = {{"type", l.type},
                    {"hand", ToolScene::Ref("hand")},
                    {"runObj", ToolScene::Ref("proxy")},
                    {"screwDriver", ToolScene::Ref("driver")},
                    {"hitValue", 1.0},
                    {"isOnebyone", l.isOnebyone},
                    {l.type == "ScrewSetup" ? "Steps" : "OnComplete", events}};
    if (l.type == "ScrewSetup") {
        station["soundIndex"] = 1;
    }
    // Runs on across the groups while i restarts in each, so piece k is also dragObjs[k].
    int k = 0;
    for (std::size_t g = 0; g < l.sizes.size(); ++g) {
        Json slots = Json::array();
        for (int i = 0; i < l.sizes[g]; ++i) {
            const std::string slot = "slot" + std::to_string(g) + std::to_string(i);
            objects.push_back(ToolScene::Object(slot, SlotAt(static_cast<int>(g), i), {}, {}, false));
            slots.push_back(ToolScene::Ref(slot));
            const std::string piece = "piece" + std::to_string(k++);
            // k has already been raised here, so piece 0 waits at x = -7 and piece 4 at x = -3.
            Json p = ToolScene::Object(piece, {-8.0f + static_cast<float>(k), 4.0f});
            // The component takes the group from this name, index first and group second: with
            // sizes {3, 2} piece 3 is called "0-1".
            p["name"] = std::to_string(i) + "-" + std::to_string(g);
            objects.push_back(p);
            pieces.push_back(ToolScene::Ref(piece));
        }
        station["group" + std::to_string(g) + "EndObjs"] = slots;
    }
    Json turning = Json::array();
    for (int i = 0; i < l.turning; ++i) {
        objects.push_back(ToolScene::Object("turn" + std::to_string(i), {0, 6}, {}, {}, false));
        turning.push_back(ToolScene::Ref("turn" + std::to_string(i)));
    }
    if (l.endObj) {
        objects.push_back(ToolScene::Object("extra", {9, 9}));
        station["endObjs"] = Json::array({ToolScene::Ref("extra")});
    }
    station["dragObjs"] = pieces;
    station["screwAnimObjs"] = turning;
    objects.push_back(ToolScene::Object("station", {0, 8}, {station}));
    for (const char* id : {"hand", "proxy"}) {
        objects.push_back(ToolScene::Object(id, {0, 8}, {}, {}, false));
    }
    objects.push_back(ToolScene::Object("driver", {8, 0}, {}, {}, false));
    objects.push_back(ToolScene::ProbeObject("filled"));
    objects.push_back(ToolScene::ProbeObject("driven"));
    return objects;
}

class GroupedSlotsTest : public ::testing::Test {
protected:
    // Sounds made while starting are thrown away, so a test sees just those of its own drags.
    GroupedSlots& Load(const Layout& l) {
        s.Load(Station(l));
        auto* found = s.Get("station").GetComponent<GroupedSlots>();
        found->StartDrag();
        s.TakeSounds();
        return *found;
    }
    // Piece k (in the order of the layout) carried to `at` and let go.
    void Drop(GroupedSlots& c, int k, glm::vec2 at) {
        c.BeginDragGroup(c.dragObjs[static_cast<std::size_t>(k)].get());
        // The drop is judged by where the proxy is, not the piece, so the proxy has to move
        // between the begin and the end call.
        s.Place("proxy", at);
        c.EndDragGroup();
    }
    // Group 0 and group 1 have separate end methods. No time passes here, so the caller must
    // advance by kScrewTime before the screw is finished.
    void Drive(GroupedSlots& c, glm::vec2 at, int group = 0) {
        c.BeginDragObj(&s.Get("driver"));
        s.Place("driver", at);
        group == 0 ? c.EndDragDriver() : c.EndDragDriver1();
    }
    bool Active(GroupedSlots& c, int k) { return c.dragObjs[static_cast<std::size_t>(k)]->ActiveSelf(); }
    ToolScene s;
};

TEST_F(GroupedSlotsTest, PiecesFillOnlyFreeSlotsOfTheirGroupWithinReach) {
    // The reach is exclusive: {0, 1} is exactly 1.0 from slot 0 and is refused. Piece 3 has index
    // 0 in group 1 yet lands on slot 1 of that group, since its index does not tie it to a slot.
    struct Case {
        const char* what;
        int piece;
        glm::vec2 at;
        bool lands;
    };
    // Pieces 0..2 are group 0, pieces 3..4 group 1.
    for (const Case c : {Case{"on its slot", 0, SlotAt(0, 0), true}, Case{"just out of reach", 0, {0.0f, 1.0f}, false},
                         Case{"on another group's slot", 3, SlotAt(0, 1), false},
                         Case{"on its group's slot", 3, SlotAt(1, 1), true}}) {
        SCOPED_TRACE(c.what);
        auto& station = Load({});
        Drop(station, c.piece, c.at);
        EXPECT_EQ(Active(station, c.piece), !c.lands);
        EXPECT_EQ(station.count, c.lands ? 1 : 0);
        EXPECT_EQ(s.TakeSounds(), c.lands ? std::vector<std::string>{"dropSrc"} : std::vector<std::string>{});
        // A landed piece and a refused one must both end up opaque, with the proxy hidden.
        EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(station.dragObjs[static_cast<std::size_t>(c.piece)].get()), 1.0f);
        EXPECT_FALSE(s.Get("proxy").ActiveSelf());
    }
}

TEST_F(GroupedSlotsTest, AFilledSlotPassesThePieceToTheNextFreeOneInReachElseBack) {
    auto& station = Load({});
    Drop(station, 0, SlotAt(0, 0));
    // Between slots 0 and 1: slot 0 is taken, slot 1 is within reach.
    Drop(station, 1, {1.1f, 0.0f});
    // The drop at x = 1.1 is 0.9 from slot 1 at x = 2, just inside the reach.
    EXPECT_TRUE(station.isGroupObjPlaced[0][1]);
    EXPECT_TRUE(station.group0EndObjs[1]->ActiveSelf());
    // Only slot 0 is in reach, and it is taken: the piece glides back home.
    GameObject& third = *station.dragObjs[2];
    const float home = third.GetTransform().Position().x;
    // Slot 0 is 0.5 away but taken, and slot 1 is 2.5 away, so nothing is left for this piece.
    Drop(station, 2, {-0.5f, 0.0f});
    EXPECT_TRUE(Active(station, 2));
    EXPECT_EQ(station.groupObjCount[0], 2);
    s.w.Advance(0.5);
    EXPECT_NEAR(third.GetTransform().Position().x, home, 1e-3);
}

TEST_F(GroupedSlotsTest, OneByOneRefusesAGroupBeforeTheOneBeforeItIsFullAndAnEmptyGroupHoldsNothingBack) {
    auto& station = Load({.sizes = {1, 1, 1}, .isOnebyone = true});
    // Group 0 is still empty, so even an exact hit in group 1 must leave sounds and counts
    // untouched.
    Drop(station, 1, SlotAt(1, 0));
    EXPECT_TRUE(Active(station, 1));
    EXPECT_THAT(s.TakeSounds(), IsEmpty());
    EXPECT_EQ(station.groupObjCount[1], 0);
    EXPECT_EQ(station.count, 0);
    Drop(station, 0, SlotAt(0, 0));
    Drop(station, 1, SlotAt(1, 0));
    EXPECT_FALSE(Active(station, 1));
    EXPECT_TRUE(station.isGroupPlaced[1]);

    // Group 1 has no slots, so it counts as full and group 2 may follow group 0 directly. Piece 1
    // is "0-2" here and belongs at x = 6.
    auto& gap = Load({.sizes = {1, 0, 1}, .isOnebyone = true});
    Drop(gap, 0, SlotAt(0, 0));
    Drop(gap, 1, SlotAt(2, 0));
    EXPECT_FALSE(Active(gap, 1));
    EXPECT_THAT(s.TakePings(), ElementsAre("filled.Ping"));
}

TEST_F(GroupedSlotsTest, TheLastSlotFiresTheFirstEventThenTheDriverScrewsTheGroupOneSlotAtATime) {
    auto& station = Load({});
    const std::vector<glm::vec2> at{SlotAt(0, 0), SlotAt(0, 1), SlotAt(0, 2), SlotAt(1, 0), SlotAt(1, 1)};
    for (int k = 0; k < 5; ++k) {
        // Checked before each drop, so an event that came ahead of the fifth piece would be
        // caught.
        EXPECT_THAT(s.TakePings(), IsEmpty()) << k;
        Drop(station, k, at[static_cast<std::size_t>(k)]);
    }
    EXPECT_THAT(s.TakePings(), ElementsAre("filled.Ping"));
    // Filling is over, so the count and the flags are back at their start values for the driver to
    // use.
    EXPECT_EQ(station.count, 0);
    EXPECT_FALSE(station.isGroupObjPlaced[0][0]);

    station.EnableScewDriver();
    s.w.Advance(1.1);
    s.TakeSounds();
    // A miss: the driver glides back, no screw sound.
    Drive(station, {3.0f, 3.0f});
    EXPECT_THAT(s.TakeSounds(), IsEmpty());
    EXPECT_TRUE(s.Get("driver").ActiveSelf());
    s.w.Advance(0.5);
    EXPECT_NEAR(s.At("driver").x, 8.0f, 1e-3);

    // While a screw turns, its animation object replaces the driver. The driver comes back after
    // the first two screws but stays hidden after the third, which fires the second event although
    // group 1 has not been driven.
    for (int i = 0; i < 3; ++i) {
        Drive(station, SlotAt(0, i));
        EXPECT_FALSE(s.Get("driver").ActiveSelf()) << i;
        EXPECT_TRUE(s.Get("turn" + std::to_string(i)).ActiveSelf()) << i;
        s.w.Advance(GroupedSlots::kScrewTime + 0.05);
        EXPECT_FALSE(s.Get("turn" + std::to_string(i)).ActiveSelf()) << i;
        EXPECT_EQ(s.Get("driver").ActiveSelf(), i < 2) << i;
        EXPECT_EQ(s.TakePings().size(), i < 2 ? 0u : 1u) << i;
    }
}

TEST_F(GroupedSlotsTest, TheTwoKindsDifferInWhatHidesAtStartAndWhatAScrewSounds) {
    struct Case {
        const char* type;
        bool hidden;
        std::vector<std::string> group0;
        std::vector<std::string> group1;
    };
    for (const Case& c : {Case{"ScrewSetup", true, {"dropSrc", "particleSrc1:p1"}, {"particleSrc1:p1"}},
                          Case{"DragGroupTool", false, {"dropSrc"}, {"dropSrc"}}}) {
        SCOPED_TRACE(c.type);
        // Load() is not used because it calls StartDrag() at once, and the pieces must be looked
        // at before that.
        Json objects = Station({.type = c.type, .sizes = {1, 1}});
        s.Load(objects);
        auto& station = *s.Get("station").GetComponent<GroupedSlots>();
        EXPECT_EQ(Active(station, 0), !c.hidden);
        station.StartDrag();
        Drop(station, 0, SlotAt(0, 0));
        Drop(station, 1, SlotAt(1, 0));
        station.EnableScewDriver();
        s.TakeSounds();
        Drive(station, SlotAt(0, 0), 0);
        EXPECT_EQ(s.TakeSounds(), c.group0);
        s.w.Advance(GroupedSlots::kScrewTime + 0.05);
        Drive(station, SlotAt(1, 0), 1);
        // This also covers the wait after the first screw, so a sound made at its end would show
        // up here.
        EXPECT_EQ(s.TakeSounds(), c.group1);
    }
}

TEST_F(GroupedSlotsTest, TargetsOutsideTheGroupsDoNotHoldTheEndBackAndGroupOneIsDrivenOnItsOwnCount) {
    // Three slots in groups plus one loose target: the first event must come after three pieces.
    auto& station = Load({.sizes = {1, 2}, .endObj = true});
    Drop(station, 0, SlotAt(0, 0));
    Drop(station, 1, SlotAt(1, 0));
    Drop(station, 2, SlotAt(1, 1));
    EXPECT_THAT(s.TakePings(), ElementsAre("filled.Ping"));
    station.EnableScewDriver();
    Drive(station, SlotAt(0, 0), 0);
    s.w.Advance(GroupedSlots::kScrewTime + 0.05);
    EXPECT_THAT(s.TakePings(), ElementsAre("driven.Ping"));
    // Finishing group 0 left the driver hidden, so it is shown again by hand for group 1. That
    // group has two slots and must stay silent after the first.
    s.Get("driver").SetActive(true);
    Drive(station, SlotAt(1, 0), 1);
    s.w.Advance(GroupedSlots::kScrewTime + 0.05);
    EXPECT_THAT(s.TakePings(), IsEmpty());
    Drive(station, SlotAt(1, 1), 1);
    s.w.Advance(GroupedSlots::kScrewTime + 0.05);
    EXPECT_THAT(s.TakePings(), ElementsAre("driven.Ping"));
}

TEST_F(GroupedSlotsTest, ConfigurationFaultsStopTheStepNamingTheComponentAndFieldAndChangeNothing) {
    // Two slots but one animation object: the first screw uses index 0 and works, the second asks
    // for index 1 and throws.
    auto& station = Load({.sizes = {2}, .turning = 1});
    Drop(station, 0, SlotAt(0, 0));
    Drop(station, 1, SlotAt(0, 1));
    station.EnableScewDriver();
    Drive(station, SlotAt(0, 0));
    s.w.Advance(GroupedSlots::kScrewTime + 0.05);
    station.BeginDragObj(&s.Get("driver"));
    s.Place("driver", SlotAt(0, 1));
    try {
        station.EndDragDriver();
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("ScrewSetup.screwAnimObjs has 1 entries, no index 1"));
    }
    // The throw must come before any change of state: the slot stays unmarked and the driver
    // visible.
    EXPECT_FALSE(station.isGroupObjPlaced[0][1]);
    EXPECT_TRUE(s.Get("driver").ActiveSelf());

    // In turn: no separator, a group that is no number, a group that does not exist, an empty
    // index and an index that is no number.
    for (const char* name : {"1", "1-x", "1-10", "-2", "a-1"}) {
        SCOPED_TRACE(name);
        GameObject& piece = *station.dragObjs[0];
        piece.SetName(name);
        try {
            station.BeginDragGroup(&piece);
            ADD_FAILURE() << "no throw";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("ScrewSetup.dragObjs"));
        }
        EXPECT_FALSE(s.Get("proxy").ActiveSelf());
    }
}

} // namespace
} // namespace sudsy::test::tools
