/*
 * Tests the dress-up manager in generated scenes: restoring and saving outfits, paging and
 * scrolling the props panel, locks opened by rewarded videos, props that cannot be dragged, and
 * stickers. A Layout describes the model and the panel, Scene turns it into JSON, and the
 * fixture's Load opens it and returns the manager. Props are numbered across all parts, and the
 * manager shows them by renaming a small set of slots, so the tests find a slot by its prop
 * number. Stored values persist from one Load to the next within a test, which is how a later
 * visit is imitated; loops clear them where each case needs a fresh start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "activities/tools/dressup_manager_wo_video_ad.h"
#include "activities/tools/tool_test_kit.h"
#include "ads/ads_test_support.h"
#include "behaviours/obj_manager.h"
#include "core/extension_methods.h"
#include "platform/ads/vexa_ads.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/scene/color.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace sudsy::test::tools {
namespace {

using ::testing::ElementsAre;

// Any picture will do for a prop; prop k shows Art(k), and the first 24 props can be told apart by it.
std::string Art(int k) {
    // Six pictures make up a kind: prop 8 gives 8 / 6 = 1, "top", and 8 % 6 = 2, so
    // "art/dress_top_2.svg". Prop 24 has the same picture as prop 0.
    static const char* const kinds[] = {"hat", "top", "bottom", "shoes"};
    return "art/dress_" + std::string(kinds[(k / 6) % 4]) + "_" + std::to_string(k % 6) + ".svg";
}

// The tests fill this by naming its fields, and C++ wants those names in the order of declaration,
// so moving a field here can break the callers. In a pages entry each digit is the size of one
// page: "443" means pages of 4, 4 and 3 props, 11 in all.
struct Layout {
    int parts = 3;
    int propsPerPart = 4;
    std::vector<std::string> pages; // one per part; "4" when empty
    int slots = 4;
    int locks = 2;
    bool dummies = false;
    std::vector<int> rewardIds;
    std::vector<int> nonDragableIds;
    std::vector<int> colorPartIds;
    bool stickers = false;  // the last part makes stickers
    bool scrolling = false; // the slots are in the scrolling panel's content
};

// The model's parts in a row along the bottom (with under-layers when asked), the props panel on the right with its
// slots and the lock holder, a done button and a sticker template.
Json Scene(const Layout& o) {
    Json objects = Json::array();
    Json parts = Json::array();
    Json dummies = Json::array();
    for (int p = 0; p < o.parts; ++p) {
        const std::string id = "part" + std::to_string(p);
        // The under-layer goes in just before its part and at the same spot, so the part is drawn
        // over it. It starts hidden.
        if (o.dummies) {
            objects.push_back(ToolScene::Object("dummy" + std::to_string(p), {-6.0f + 3.0f * p, -3.0f}, {}, {}, false));
            dummies.push_back(ToolScene::Ref("dummy" + std::to_string(p)));
        }
        objects.push_back(ToolScene::Object(id, {-6.0f + 3.0f * p, -3.0f}));
        parts.push_back(ToolScene::Ref(id));
    }
    Json slots = Json::array();
    for (int i = 0; i < o.slots; ++i) {
        // Slots are a reusable set and not one object per prop. Their names here last only until
        // the manager shows a page and names them after the props.
        slots.push_back(ToolScene::Object("slot" + std::to_string(i), {0, 0},
                                          {{{"type", "ObjManager"}, {"isDragable", true}}}, {}, false));
    }
    Json locks = Json::array();
    for (int i = 0; i < o.locks; ++i) {
        // The myID of -1 marks a lock that is on no prop. The cover is a child, so it comes and
        // goes with its lock.
        locks.push_back(ToolScene::Object("lock" + std::to_string(i), {0, 0}, {{{"type", "ObjManager"}, {"myID", -1}}},
                                          {ToolScene::Object("cover" + std::to_string(i), {0, 0})}, false));
    }
    // A named empty array is needed because both sides of the conditional expressions below must
    // have the same type, which a bare {} does not give.
    const Json none = Json::array();
    objects.push_back(
        ToolScene::Object("panel3S", {5, 0}, none,
                          Json::array({ToolScene::Object("content", {5, 0}, none, o.scrolling ? slots : none),
                                       ToolScene::Object("p3UpS", {5, 4}), ToolScene::Object("p3DownS", {5, -4})}),
                          false));
    objects.push_back({{"id", "bar"}, {"name", "bar"}, {"components", {{{"type", "Scrollbar"}}}}});
    // The slots go either here or into the scrolling panel's content, so each slot object exists
    // once whichever panel is used.
    Json panel = ToolScene::Object("panel3", {5, 0}, {},
                                   {ToolScene::Object("props", {5, 0}, {}, o.scrolling ? none : slots),
                                    ToolScene::Object("p3Up", {5, 4}, {}, {}, false),
                                    ToolScene::Object("p3Down", {5, -4}, {}, {}, false)});
    objects.push_back(panel);
    objects.push_back(ToolScene::Object("locks", {5, 0}, {}, locks));
    objects.push_back(ToolScene::Object("done", {0, 4}, {}, {}, false));
    objects.push_back(ToolScene::Object("sticker", {-8, 4}, {}, {}, false));
    objects.push_back(ToolScene::Object("fx", {0, 0}, {{{"type", "ParticleSystem"}}}));
    const int props = o.parts * o.propsPerPart;
    Json sprites = Json::array();
    Json colours = Json::array();
    for (int k = 0; k < props; ++k) {
        sprites.push_back(Art(k));
        // The red channel tells neighbouring props apart: prop 6 has 0.6 and prop 7 has 0.7. It
        // repeats after ten props.
        colours.push_back({0.1f * static_cast<float>(k % 10), 0.5f, 1.0f, 1.0f});
    }
    Json pages = Json::array();
    for (int p = 0; p < o.parts; ++p) {
        // Without pages given, a part gets a single page holding all its props. That works for up
        // to nine; from ten on the number has two digits, so the pages have to be spelt out.
        pages.push_back(o.pages.empty() ? std::to_string(o.propsPerPart) : o.pages[static_cast<std::size_t>(p)]);
    }
    // The sticker part is the last one, but its id matters only when the creation mode beside it
    // is on.
    Json manager = {{"type", "DressupManagerWOVideoAd"},
                    {"levelMode", "Lvl"},
                    {"isSpriteSetMode", true},
                    {"isSpriteGetMode", true},
                    {"hitValue", 1.0},
                    {"runObjHitVal", 1.5},
                    {"isRuntimeObjCreateMode", o.stickers},
                    {"runtimeObjPartId", o.parts - 1},
                    {"colorPartIds", o.colorPartIds},
                    {"modelParts", parts},
                    {"modelPartsDummy", dummies},
                    {"modelPropsSpr", sprites},
                    {"extra", ToolScene::Ref("sticker")},
                    {"rewardParticle", ToolScene::ComponentRef("fx", "ParticleSystem")},
                    {"panel3", ToolScene::Ref("panel3")},
                    {"isScrollAvailable", o.scrolling},
                    {"panel3S", ToolScene::Ref("panel3S")},
                    {"panel3Content", ToolScene::ComponentRef("content", "RectTransform")},
                    {"p3BtnUpS", ToolScene::Ref("p3UpS")},
                    {"p3BtnDownS", ToolScene::Ref("p3DownS")},
                    {"p3BtnUp", ToolScene::Ref("p3Up")},
                    {"p3BtnDown", ToolScene::Ref("p3Down")},
                    {"p3Groups", pages},
                    {"Panel3PropsParent", ToolScene::Ref("props")},
                    {"panel3PropsCount", o.propsPerPart},
                    {"propsGaps", Json(std::vector<float>(static_cast<std::size_t>(o.parts), 20.0f))},
                    {"IndividualPropSize", Json(std::vector<int>(static_cast<std::size_t>(o.parts), 50))},
                    {"isRewardAvailable", !o.rewardIds.empty()},
                    {"rewardIds", o.rewardIds},
                    {"rewardBtnsParent", ToolScene::Ref("locks")},
                    {"nonDragableIds", o.nonDragableIds},
                    {"doneBtn", ToolScene::Ref("done")},
                    {"OnComplete", ToolScene::Ping("finished")}};
    // Colours are supplied only when some part uses them, so the other layouts also cover a
    // manager without any.
    if (!o.colorPartIds.empty()) {
        manager["modelPropsClrs"] = colours;
    }
    objects.push_back(ToolScene::ProbeObject("finished"));
    objects.push_back({{"id", "game"}, {"name", "game"}, {"components", {manager}}});
    return objects;
}

// Every log line, also those the scene kit clears after loading.
struct LogTap {
    // Puts itself in front of the current sink and passes each line on, so the scene kit still
    // sees them all. The sink holds a pointer to this object, so a LogTap must stay where it was
    // made and must not be copied.
    LogTap() {
        previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            // The text is only a view, so a copy is stored to outlast the call.
            lines.emplace_back(text);
            if (previous) {
                previous(level, text);
            }
        });
    }
    // Restores the sink found at construction, so nested taps have to end in reverse order.
    ~LogTap() { Log::SetSink(previous); }
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != l.npos; });
    }
    std::vector<std::string> lines;
    Log::Sink previous;
};

// Returns an empty string for an object without a picture, which the sticker test uses to show
// that nothing was restored.
std::string SpriteOf(GameObject& obj) {
    auto sprite = ExtensionMethods::GetSprite(&obj);
    return sprite ? sprite->Path() : "";
}

class DressupTest : public ::testing::Test {
protected:
    // Opens a new scene each time, so managers, slots and locks obtained earlier must not be used
    // after a second Load.
    DressupManagerWOVideoAd& Load(const Layout& o) {
        layout = o;
        s.Load(Scene(o));
        return Game();
    }
    DressupManagerWOVideoAd& Game() { return s.Component<DressupManagerWOVideoAd>("game"); }
    GameObject& Slot(int i) { return *Game().Slots().at(static_cast<std::size_t>(i)); }
    // The shown slots' names, in order.
    std::vector<std::string> Shown() {
        // Follows the order of the slots and leaves out hidden ones, so the result is the current
        // page from first to last.
        std::vector<std::string> names;
        for (const auto& slot : Game().Slots()) {
            if (slot->ActiveSelf()) {
                names.push_back(slot->Name());
            }
        }
        return names;
    }
    // Names left over on hidden slots are ignored. The result is null when the prop is not on the
    // current page, and it holds only until the page changes, as the slot is then used for another
    // prop.
    GameObject* SlotFor(int prop) {
        for (const auto& slot : Game().Slots()) {
            if (slot->ActiveSelf() && slot->Name() == std::to_string(prop)) {
                return slot.get();
            }
        }
        return nullptr;
    }
    // Picks up the slot showing `prop`, lets it go at `at` and lets the reveal run.
    void DropProp(int prop, glm::vec2 at) {
        // Calls the manager directly and passes by the touch system, so it can also try props
        // whose slots take no touches. The ASSERT leaves only this helper; the calling test
        // carries on after the failure. The wait of 0.4 s covers the reveal.
        GameObject* slot = SlotFor(prop);
        ASSERT_NE(slot, nullptr) << "prop " << prop << " is not on the page";
        Game().BeginDrag(slot);
        slot->GetTransform().SetPosition({at.x, at.y, 0.0f});
        Game().EndDrag();
        s.w.Advance(0.4);
    }
    glm::vec2 PartAt(int p) { return s.At("part" + std::to_string(p)); }
    static bool Touchable(GameObject* obj) { return obj->GetComponent<CanvasGroup>()->blocksRaycasts; }

    Layout layout;
    ToolScene s;
};

// The look each part is given when the scene opens, for what the store holds under its key.
TEST_F(DressupTest, TheStoredOutfitComesBackAndAnythingElseFallsBackToThePartsFirstProp) {
    struct Case {
        const char* name;
        std::optional<int> stored; // under "DecorPartsLvl1"; part 1's props are 4 .. 7
        int worn;
        bool logged;
    };
    // Three parts of four props give the numbers 0 to 11, so 12 is the first value past the end.
    // The value 1 is a real prop but belongs to part 0, which shows that the range of the part is
    // checked and not just the total.
    const Case cases[] = {
        {"nothing stored", std::nullopt, 4, false},
        {"one of its own", 6, 6, false},
        {"past the props", 12, 4, true},
        {"negative", -1, 4, true},
        {"another part's (an older layout)", 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the value the previous case stored, since the cases share one store.
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetInt("DecorPartsLvl1", *c.stored);
        }
        // Has to exist before Load, because the fallback is logged while the scene opens and the
        // kit clears its own record afterwards.
        LogTap log;
        Load({.dummies = true});
        EXPECT_EQ(SpriteOf(s.Get("part1")), Art(c.worn));
        EXPECT_TRUE(s.Get("part1").ActiveSelf());
        EXPECT_EQ(SpriteOf(s.Get("dummy1")), Art(c.worn)) << "the under-layer holds the same look, hidden";
        EXPECT_FALSE(s.Get("dummy1").ActiveSelf());
        // A bad value under part 1 must not disturb its neighbours, which start at their own first
        // props, 0 and 8.
        EXPECT_EQ(SpriteOf(s.Get("part0")), Art(0));
        EXPECT_EQ(SpriteOf(s.Get("part2")), Art(8));
        EXPECT_EQ(log.Has("DecorPartsLvl1"), c.logged);
        EXPECT_TRUE(s.w.Errors().empty());
    }
}

TEST_F(DressupTest, ADropOnThePartDressesItSavesItAndTheDoneButtonWaitsForEveryPart) {
    // With two parts, the done button has to stay hidden after the first is dressed, even when it
    // is dressed twice, and appear with the second.
    auto& game = Load({.parts = 2, .dummies = true});
    game.StartDressup();
    game.ShowPanel3Props(0);
    EXPECT_THAT(Shown(), ElementsAre("0", "1", "2", "3"));

    DropProp(2, PartAt(0) + glm::vec2{2.0f, 0.0f}); // too far: nothing changes
    EXPECT_EQ(SpriteOf(s.Get("part0")), Art(0));
    EXPECT_FALSE(Prefs::HasKey("DecorPartsLvl0"));

    // Taken after the failed drop and compared after the good one, so the slot's return is checked
    // for a drop that counts.
    const glm::vec2 home = glm::vec2(SlotFor(2)->GetTransform().Position());
    // The offset (0.5, 0.3) is about 0.58 long, inside the reach of 1.0, while the 2.0 tried
    // before is outside it.
    DropProp(2, PartAt(0) + glm::vec2{0.5f, 0.3f});
    EXPECT_EQ(SpriteOf(s.Get("part0")), Art(2));
    EXPECT_EQ(Prefs::GetInt("DecorPartsLvl0", -1), 2);
    EXPECT_LT(glm::distance(glm::vec2(SlotFor(2)->GetTransform().Position()), home), 1e-4f)
        << "the slot goes back to its place";
    // The under-layer has to take over the new look, or the next reveal would begin from an
    // outdated one.
    EXPECT_EQ(SpriteOf(s.Get("dummy0")), Art(2)) << "after the reveal the under-layer holds the new look";
    EXPECT_FALSE(s.Get("dummy0").ActiveSelf());
    EXPECT_FLOAT_EQ(ExtensionMethods::GetFill(&s.Get("part0")), 1.0f);

    DropProp(3, PartAt(0));
    EXPECT_EQ(game.noOfPartCompleted, 1) << "a part dressed twice counts once";
    EXPECT_FALSE(s.Get("done").ActiveSelf());
    game.ShowPanel3Props(1);
    DropProp(5, PartAt(1));
    EXPECT_TRUE(s.Get("done").ActiveSelf());

    game.LevelFinished();
    EXPECT_THAT(s.TakePings(), ElementsAre("finished.Ping"));
    EXPECT_FALSE(s.Get("done").ActiveSelf());

    // The next visit wears what was chosen last.
    Load({.parts = 2, .dummies = true});
    // Part 0 was given prop 2 and then prop 3, so wearing 3 shows that the later choice replaced
    // the earlier.
    EXPECT_EQ(SpriteOf(s.Get("part0")), Art(3));
    EXPECT_EQ(SpriteOf(s.Get("part1")), Art(5));
}

// Colour parts keep their picture and take the prop's colour, with or without an under-layer (a colour dropped on
// a part without one is not lost).
TEST_F(DressupTest, AColourPartIsTintedAndKeepsItsPicture) {
    for (bool dummies : {false, true}) {
        SCOPED_TRACE(dummies ? "with under-layers" : "without");
        Prefs::DeleteAll();
        auto& game = Load({.parts = 2, .dummies = dummies, .colorPartIds = {1}});
        // Kept before the drop, because a colour part must come out of it with the same picture.
        const std::string picture = SpriteOf(s.Get("part1"));
        game.ShowPanel3Props(1);
        // Part 1 starts with prop 4, whose red is 0.4, so a red of 0.6 can only come from the drop
        // of prop 6.
        DropProp(6, PartAt(1));
        const Color tint = ExtensionMethods::GetColor(&s.Get("part1"));
        EXPECT_FLOAT_EQ(tint.r, 0.6f);
        EXPECT_EQ(SpriteOf(s.Get("part1")), picture);
        EXPECT_EQ(game.noOfPartCompleted, 1);
        EXPECT_EQ(Prefs::GetInt("DecorPartsLvl1", -1), 6);
        if (dummies) {
            EXPECT_FLOAT_EQ(ExtensionMethods::GetColor(&s.Get("dummy1")).r, 0.6f);
            EXPECT_FALSE(s.Get("dummy1").ActiveSelf());
        }
        // The panel's slots show the props' colours.
        EXPECT_FLOAT_EQ(ExtensionMethods::GetColor(SlotFor(7)).r, 0.7f);
        // Opens the scene again on the same store, so the tint has to come from the saved prop
        // number.
        Load({.parts = 2, .dummies = dummies, .colorPartIds = {1}});
        EXPECT_FLOAT_EQ(ExtensionMethods::GetColor(&s.Get("part1")).r, 0.6f);
    }
}

TEST_F(DressupTest, PagesShowTheirBlockOfPropsCentredInThePanel) {
    // Part 2 begins at prop 2 * 11 = 22, and its pages of 4, 4 and 3 are 22 to 25, 26 to 29 and 30
    // to 32. As an argument, 0 or more picks a part, -1 goes a page forward and -2 a page back.
    auto& game = Load({.parts = 3, .propsPerPart = 11, .pages = {"443", "443", "443"}, .slots = 4});
    game.ShowPanel3Props(2);
    EXPECT_THAT(Shown(), ElementsAre("22", "23", "24", "25"));
    EXPECT_FALSE(s.Get("p3Up").ActiveSelf());
    EXPECT_TRUE(s.Get("p3Down").ActiveSelf());
    game.ShowPanel3Props(-1);
    EXPECT_THAT(Shown(), ElementsAre("26", "27", "28", "29"));
    // The slot's myID has to follow its name onto the new page, or a drop would be taken for
    // another prop.
    EXPECT_EQ(Slot(0).GetComponent<ObjManager>()->myID, 26);
    EXPECT_TRUE(s.Get("p3Up").ActiveSelf());
    EXPECT_TRUE(s.Get("p3Down").ActiveSelf());
    game.ShowPanel3Props(-1);
    EXPECT_THAT(Shown(), ElementsAre("30", "31", "32"));
    EXPECT_FALSE(s.Get("p3Down").ActiveSelf());
    game.ShowPanel3Props(-1); // a stray call stays on the last page
    EXPECT_THAT(Shown(), ElementsAre("30", "31", "32"));

    // The column is centred on the container with one gap (20) between neighbours.
    float top = 0.0f;
    float bottom = 0.0f;
    // Measures the last page, where only 3 of the 4 slots are in use. The gap is the lower edge of
    // the slot above minus the upper edge of this one.
    for (int i = 0; i < 3; ++i) {
        RectTransform* rect = Slot(i).GetComponent<RectTransform>();
        const float y = rect->AnchoredPosition().y;
        const float h = rect->Size().y;
        if (i == 0) {
            top = y + h / 2.0f;
        } else {
            RectTransform* above = Slot(i - 1).GetComponent<RectTransform>();
            EXPECT_NEAR(above->AnchoredPosition().y - above->Size().y / 2.0f - (y + h / 2.0f), 20.0f, 0.01f);
        }
        bottom = y - h / 2.0f;
    }
    // Positions are relative to the container's centre, so a centred column reaches equally far
    // above and below 0.
    EXPECT_NEAR(top, -bottom, 0.01f);
    game.ShowPanel3Props(-2);
    EXPECT_THAT(Shown(), ElementsAre("26", "27", "28", "29"));
}

// The scrolling panel shows all of a part's props at once (as many as it has slots) and is scrolled by its buttons,
// which silence the scroll bar's callbacks for a moment.
TEST_F(DressupTest, TheScrollingPanelShowsAPartsBlockAndItsButtonsScrollIt) {
    Prefs::SetInt("DecorPartsLvl1", 7);
    // The part has five props but there are only four slots, so numbering goes by four: part 1
    // starts at 4 and not at 5. The stored 7 is set before loading because outfits are restored on
    // opening.
    auto& game = Load({.parts = 2, .propsPerPart = 5, .slots = 4, .scrolling = true});
    EXPECT_EQ(SpriteOf(s.Get("part1")), Art(7)) << "part 1's block is 4 .. 7 here: four slots a part";
    game.ShowPanel3Props(1);
    EXPECT_TRUE(s.Get("panel3S").ActiveSelf());
    EXPECT_FALSE(s.Get("panel3").ActiveSelf());
    EXPECT_THAT(Shown(), ElementsAre("4", "5", "6", "7"));

    RectTransform& content = s.Component<RectTransform>("content");
    game.ShowPanel3Content(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 470.0f);
    EXPECT_TRUE(s.Get("p3UpS").ActiveSelf());
    EXPECT_FALSE(s.Get("p3DownS").ActiveSelf());
    Scrollbar& bar = s.Component<Scrollbar>("bar");
    // Sets the value without a callback, so that Scroll3 runs only where the test calls it.
    bar.SetValueWithoutNotify(0.9f);
    game.Scroll3(&bar);
    EXPECT_FALSE(s.Get("p3DownS").ActiveSelf()) << "ignored for 0.2 s after a button scroll";
    // Passes the 0.2 s of silence. The same call with the same value then switches the buttons,
    // which proves that only the timing held it back.
    s.w.Advance(0.25);
    game.Scroll3(&bar);
    EXPECT_TRUE(s.Get("p3DownS").ActiveSelf());
    EXPECT_FALSE(s.Get("p3UpS").ActiveSelf());
    // At 0.9 only the down button shows; at 0.5 there is room both ways, so both do.
    bar.SetValueWithoutNotify(0.5f);
    game.Scroll3(&bar);
    EXPECT_TRUE(s.Get("p3DownS").ActiveSelf() && s.Get("p3UpS").ActiveSelf());
    game.ShowPanel3Content(0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);

    // A prop let go goes back into the content it came from.
    DropProp(6, PartAt(1));
    EXPECT_EQ(SpriteOf(s.Get("part1")), Art(6));
    EXPECT_EQ(&SlotFor(6)->GetTransform().Parent()->GetGameObject(), &s.Get("content"));
}

TEST_F(DressupTest, LocksCoverLockedPropsPageByPageAndAnUnlockLasts) {
    // The locked props fall on two pages: 26 and 28 on the second, 31 on the third. Two locks are
    // therefore enough for three locked props, provided they are reused.
    const Layout layout{.parts = 3,
                        .propsPerPart = 11,
                        .pages = {"443", "443", "443"},
                        .slots = 4,
                        .locks = 2,
                        .rewardIds = {26, 28, 31}};
    auto& game = Load(layout);
    game.ShowPanel3Props(2);
    game.ShowPanel3Props(-1);
    EXPECT_EQ(game.rewardBtnCount, 2);
    // The manager names a lock after the prop it covers, so the lookup is by that name. The
    // references stay good through later renames because the objects remain the same.
    GameObject& lock0 = s.Get("Reward26");
    GameObject& lock1 = s.Get("Reward28");
    EXPECT_TRUE(lock0.ActiveSelf());
    EXPECT_EQ(lock0.GetComponent<ObjManager>()->myID, 26);
    EXPECT_EQ(&lock0.GetTransform().Parent()->GetGameObject(), &s.Get("props"));
    // The lock sits to the lower right of its prop, while its cover, although a child of the lock,
    // must lie exactly over the prop and match its size.
    const glm::vec2 offset = glm::vec2(lock0.GetTransform().Position() - SlotFor(26)->GetTransform().Position());
    EXPECT_NEAR(offset.x, 0.6f, 1e-4f);
    EXPECT_NEAR(offset.y, -0.4f, 1e-4f);
    const glm::vec2 cover = glm::vec2(s.Get("cover0").GetTransform().Position());
    EXPECT_NEAR(glm::distance(cover, glm::vec2(SlotFor(26)->GetTransform().Position())), 0.0f, 1e-4f)
        << "the cover lies over the prop";
    EXPECT_EQ(s.Get("cover0").GetComponent<RectTransform>()->Size(),
              SlotFor(26)->GetComponent<RectTransform>()->Size());
    // A locked prop's slot stops taking touches, while its neighbour 27 on the same page still can
    // be dragged.
    EXPECT_FALSE(Touchable(SlotFor(26)));
    EXPECT_TRUE(Touchable(SlotFor(27)));

    // The next page puts the locks back and uses the first again.
    game.ShowPanel3Props(-1);
    // The count starts again on each page. The first lock moves from prop 26 to 31, and the
    // second, not needed here, goes back hidden to its holder.
    EXPECT_EQ(game.rewardBtnCount, 1);
    EXPECT_EQ(lock0.Name(), "Reward31");
    EXPECT_FALSE(lock1.ActiveSelf());
    EXPECT_EQ(&lock1.GetTransform().Parent()->GetGameObject(), &s.Get("locks"));

    // Unlocked: the prop is free from now on, also after the scene opens again.
    game.curRewardBtn = &lock0;
    game.RewardUnlock();
    // Prop 31 is third in the list, so its position is 2 and the key "Lvl2". Reordering rewardIds
    // would therefore attach stored unlocks to other props.
    EXPECT_EQ(Prefs::GetInt("Lvl2", 0), 1) << "the key is the prop's position in the reward list";
    EXPECT_EQ(lock0.Name(), "Reward-1");
    EXPECT_FALSE(lock0.ActiveSelf());
    auto& again = Load(layout);
    again.ShowPanel3Props(2);
    again.ShowPanel3Props(-1);
    again.ShowPanel3Props(-1);
    EXPECT_EQ(again.rewardBtnCount, 0);
    // After the reload the slot has to be free in both ways: draggable by its own flag and open to
    // touches.
    EXPECT_TRUE(SlotFor(31)->GetComponent<ObjManager>()->isDragable);
    EXPECT_TRUE(Touchable(SlotFor(31)));
}

// A tap on a lock asks for a rewarded video; only one watched to the end unlocks.
TEST_F(DressupTest, ALockOpensOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* settings;
        bool unlocked;
        const char* log;
    };
    // Three endings of a video: finished, skipped and failed. Each has its own log line, and only
    // the first may store the unlock.
    const Case cases[] = {
        {"load-delay=0.1,auto-close=0.5,reward=finish", true, "The ad was successfully shown."},
        {"load-delay=0.1,auto-close=0.5,reward=skip", false, "The ad was skipped before reaching the end."},
        {"load-delay=0.1,reward=fail", false, "The ad failed to be shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Prefs::DeleteAll();
        // The settings are given before Initialize, so that the network starts with them.
        ads_test::Ads(c.settings);
        VexaAds::Instance().Initialize("test", false);
        LogTap log;
        auto& game = Load({.parts = 2, .rewardIds = {5}});
        // Longer than the load delay of 0.1 s, so a video is ready when the lock is tapped.
        s.w.Advance(0.2);
        game.ShowPanel3Props(1);
        game.RewardClick(&s.Get("Reward5"));
        // Covers the 0.5 s after which the video closes by itself, so its result has arrived.
        s.w.Advance(1.0);
        // Prop 5 is the only entry in the reward list, so its position is 0 and the key "Lvl0".
        EXPECT_EQ(Prefs::GetInt("Lvl0", 0) == 1, c.unlocked);
        // An unlocked lock is renamed to "Reward-1" and hidden, so the name to look for depends on
        // the outcome.
        EXPECT_EQ(s.Get(c.unlocked ? "Reward-1" : "Reward5").ActiveSelf(), !c.unlocked);
        EXPECT_TRUE(log.Has(c.log)) << c.log;
    }
}

// A world starts its video network once, so the network without videos has a test of its own.
TEST_F(DressupTest, WithoutAVideoToShowTheLockStays) {
    // A fill of 0 means that no video is ever offered, so even after the load delay the tap finds
    // none ready.
    ads_test::Ads("rewarded-fill=0,load-delay=0.1");
    VexaAds::Instance().Initialize("test", false);
    auto& game = Load({.parts = 2, .rewardIds = {5}});
    s.w.Advance(0.2);
    game.ShowPanel3Props(1);
    game.RewardClick(&s.Get("Reward5"));
    s.w.Advance(1.0);
    EXPECT_TRUE(s.w.HasLog("Dress-up Lvl: no rewarded video ready, prop 5 stays locked"));
    EXPECT_TRUE(s.Get("Reward5").ActiveSelf());
    EXPECT_FALSE(Prefs::HasKey("Lvl0"));
}

TEST_F(DressupTest, PropsThatCannotBeDraggedStayPutEvenOnceUnlocked) {
    // Prop 5 is unlocked from the start, at position 0 in the reward list, and prop 6 was never
    // locked. Neither may be dragged, so an unlock must not override nonDragableIds.
    Prefs::SetInt("Lvl0", 1);
    auto& fresh = Load({.parts = 2, .rewardIds = {5}, .nonDragableIds = {5, 6}});
    fresh.ShowPanel3Props(1);
    EXPECT_EQ(fresh.rewardBtnCount, 0) << "unlocked";
    for (int prop : {5, 6}) {
        // Even let go right on the part, such a prop changes nothing.
        DropProp(prop, PartAt(1));
        GameObject* slot = SlotFor(prop);
        fresh.OnClick(slot);
        EXPECT_TRUE(s.w.HasLog("On click " + std::to_string(prop)));
    }
    // Part 1 still wears its first prop, 4, and nothing was saved for it.
    EXPECT_EQ(SpriteOf(s.Get("part1")), Art(4));
    EXPECT_FALSE(Prefs::HasKey("DecorPartsLvl1"));
    // The click line is meant for props that cannot be dragged; prop 7 can be, so a click on it
    // logs nothing.
    fresh.OnClick(SlotFor(7));
    EXPECT_FALSE(s.w.HasLog("On click 7"));
}

TEST_F(DressupTest, StickersAreMadeOnTheirPartAndStayOnlyNearIt) {
    // With two parts the sticker part is part 1, whose props are 4 to 7.
    auto& game = Load({.parts = 2, .stickers = true});
    EXPECT_EQ(SpriteOf(s.Get("part1")), "") << "the sticker part has no look of its own to restore";
    game.ShowPanel3Props(1);
    GameObject& part = s.Get("part1");
    // At 2.0 units the drop is too far and makes no sticker. The offset (0.8, 0.5) used next is
    // about 0.94 long, just inside the reach of 1.0.
    DropProp(5, PartAt(1) + glm::vec2{2.0f, 0.0f});
    EXPECT_EQ(part.GetTransform().ChildCount(), 0);
    DropProp(5, PartAt(1) + glm::vec2{0.8f, 0.5f});
    ASSERT_EQ(part.GetTransform().ChildCount(), 1);
    // The ASSERT on the child count above has to come first, as there would be no child 0 to look
    // at otherwise.
    GameObject& sticker = part.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_TRUE(sticker.ActiveSelf());
    EXPECT_EQ(SpriteOf(sticker), Art(5));
    EXPECT_NEAR(sticker.GetTransform().Position().x, PartAt(1).x + 0.8f, 1e-4f);
    // A sticker completes its part like any other prop, but no outfit value is stored for it.
    EXPECT_EQ(game.noOfPartCompleted, 1);
    EXPECT_FALSE(Prefs::HasKey("DecorPartsLvl1"));

    // Moved about: too far away it goes back to where its drag began.
    const glm::vec3 was = sticker.GetTransform().Position();
    // Each move needs its own begin call, since that records the place the sticker returns to if
    // it is let go too far away.
    game.BeginDragDublicateObj(&sticker);
    sticker.GetTransform().SetPosition(was + glm::vec3(3.0f, 0.0f, 0.0f));
    game.EndDragDublicateObj();
    EXPECT_EQ(sticker.GetTransform().Position(), was);
    game.BeginDragDublicateObj(&sticker);
    // Moves the sticker from (0.8, 0.5) to (0.3, 0.5) relative to the part, which is closer than
    // before, so it stays where it was let go.
    const glm::vec3 near = was + glm::vec3(-0.5f, 0.0f, 0.0f);
    sticker.GetTransform().SetPosition(near);
    game.EndDragDublicateObj();
    EXPECT_LT(glm::distance(sticker.GetTransform().Position(), near), 1e-4f);
}

} // namespace
} // namespace sudsy::test::tools
