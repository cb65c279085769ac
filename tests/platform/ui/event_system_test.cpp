/*
 * Drives the event system with injected pointer input and checks which UI objects receive which
 * events, and in what order. The tests build rectangles under the canvas with Rect, bind listeners
 * with Trigger, then press, move and release; the listeners append to the shared journal, which is
 * compared with the expected sequence. Each injected action also steps the world, so the order of
 * the helper calls is the order of input the event system sees. Where the hit itself is the
 * question, tests ask Raycast directly.
 */
#include <gmock/gmock.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "pointer_fixture.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EventSystemTest = PointerFixture;

TEST_F(EventSystemTest, HitTestingThroughNestedCanvasGroups) {
    // The defaults leave the item clickable, so a case names just the flags it changes and the
    // rest stay as in "plain".
    struct Groups {
        bool outerInteractable = true;
        bool outerBlocks = true;
        bool innerBlocks = true;
        bool innerIgnoresParents = false;
        bool innerEnabled = true;
        bool itemRaycastTarget = true;
        bool itemActive = true;
    };
    struct Case {
        const char* name;
        Groups groups;
        std::vector<std::string> expected;
    };
    // With outerBlocks off the ray passes the item and reaches Back, though the flag sits two
    // levels up; innerIgnoresParents cuts that inheritance at the inner group, so the item is hit
    // again.
    const std::vector<Case> cases = {
        {"plain", {}, {"Item.PointerClick"}},
        {"outer lets rays through", {.outerBlocks = false}, {"Back.PointerClick"}},
        {"inner ignores the outer group", {.outerBlocks = false, .innerIgnoresParents = true}, {"Item.PointerClick"}},
        {"inner lets rays through", {.innerBlocks = false}, {"Back.PointerClick"}},
        {"a disabled group does nothing", {.innerBlocks = false, .innerEnabled = false}, {"Item.PointerClick"}},
        // Not interactable: the item still catches the ray, so nothing behind it is clicked either.
        {"outer not interactable", {.outerInteractable = false}, {}},
        {"inner restores interaction",
         {.outerInteractable = false, .innerIgnoresParents = true},
         {"Item.PointerClick"}},
        {"no raycast target", {.itemRaycastTarget = false}, {"Back.PointerClick"}},
        {"item inactive", {.itemActive = false}, {"Back.PointerClick"}},
    };
    // Created first, Back lies beneath the rest and fills the canvas, so a ray that passes the
    // item shows up as a click on Back.
    GameObject* back = Rect("Back", nullptr, {0, 0}, {1920, 1080});
    Trigger(back, {"PointerClick"});
    // Neither group has an image, so the item and Back are the only graphics here and the groups
    // act through their flags alone.
    GameObject* outer = Rect("Outer", nullptr, {0, 0}, {600, 600}, false);
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = Rect("Inner", outer, {0, 0}, {400, 400}, false);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    GameObject* item = Rect("Item", inner, {50, 50}, {200, 200});
    Trigger(item, {"PointerClick"});

    // The objects are shared between cases, so every flag in Groups is written each round,
    // defaults included; skipping one would carry the previous case's setting over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outerGroup->interactable = c.groups.outerInteractable;
        outerGroup->blocksRaycasts = c.groups.outerBlocks;
        innerGroup->blocksRaycasts = c.groups.innerBlocks;
        innerGroup->ignoreParentGroups = c.groups.innerIgnoresParents;
        innerGroup->SetEnabled(c.groups.innerEnabled);
        item->GetComponent<Image>()->raycastTarget = c.groups.itemRaycastTarget;
        item->SetActive(c.groups.itemActive);
        journal.clear();
        Tap(Screen(item));
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemTest, TheTopMostGraphicIsHitAndLaterSiblingsAreOnTop) {
    GameObject* first = Rect("First", nullptr, {0, 0}, {300, 300});
    GameObject* second = Rect("Second", nullptr, {100, 0}, {300, 300});
    Trigger(first, {"PointerClick"});
    Trigger(second, {"PointerClick"});
    Tap(Screen(first) + glm::vec2(-60, 0)); // only the first covers this point
    // Second's centre is at x = 706.7 on screen, and First spans 540 to 740, so both cover this
    // point and the later sibling must win.
    Tap(Screen(second));
    EXPECT_THAT(journal, ElementsAre("First.PointerClick", "Second.PointerClick"));
    EXPECT_EQ(EventSystem::Current()->Raycast({5, 5}).graphic, nullptr);
}

// 48 dp on a 720-pixel-high screen is 96 screen pixels: a target drawn smaller is found within 96 pixels about its
// middle; a picture without a handler and a target that opts out keep to what they draw.
TEST_F(EventSystemTest, SmallTargetsAreFoundWithinAFingersWidth) {
    EXPECT_FLOAT_EQ(EventSystem::MinTouchPixels(), 96.0f);
    GameObject* small = Rect("Small", nullptr, {-300, 0}, {30, 30}); // 20 x 20 screen pixels
    GameObject* plain = Rect("Plain", nullptr, {0, 0}, {30, 30});
    GameObject* strict = Rect("Strict", nullptr, {300, 0}, {30, 30});
    Trigger(small, {"PointerClick"});
    Trigger(strict, {"PointerClick"});
    strict->GetComponent<Image>()->fingerSized = false;
    // The finger-sized area is a square reaching 48 pixels each way: 46 hits and 50 misses, and
    // the corner (46, 46) hits although it is about 65 pixels from the middle. The drawn
    // half-width is 10 pixels, so 9 and 20 fall on either side of it for the two objects without a
    // margin.
    const struct {
        GameObject* object;
        glm::vec2 offset;
        GameObject* hit;
    } cases[] = {{small, {46, 0}, small},   {small, {0, -46}, small},  {small, {46, 46}, small},
                 {small, {50, 0}, nullptr}, {plain, {9, 0}, plain},    {plain, {20, 0}, nullptr},
                 {strict, {9, 0}, strict},  {strict, {20, 0}, nullptr}};
    for (const auto& c : cases) {
        const EventSystem::Hit hit = EventSystem::Current()->Raycast(Screen(c.object) + c.offset);
        // A miss leaves graphic null, so it has to be tested before asking for its object.
        EXPECT_EQ(hit.graphic != nullptr ? &hit.graphic->GetGameObject() : nullptr, c.hit)
            << c.object->Name() << " + " << c.offset.x << ", " << c.offset.y;
    }
    Tap(Screen(small) + glm::vec2(40, -40));
    EXPECT_THAT(journal, ElementsAre("Small.PointerClick"));
}

// Small pieces side by side (pancakes in a pan): the one under the finger is taken, not the one drawn above it whose
// finger-sized margin reaches over; a bare picture above a margin does not hide the target.
TEST_F(EventSystemTest, ATargetUnderTheFingerBeatsANeighboursMargin) {
    // The centres are 45 canvas pixels, or 30 screen pixels, apart. Above's 48-pixel margin
    // therefore covers Under's centre, while its drawn part starts 20 pixels away.
    GameObject* under = Rect("Under", nullptr, {0, 0}, {30, 30});
    GameObject* above = Rect("Above", nullptr, {45, 0}, {30, 30});
    Trigger(under, {"PointerClick"});
    Trigger(above, {"PointerClick"});
    EXPECT_EQ(&EventSystem::Current()->Raycast(Screen(under)).graphic->GetGameObject(), under);
    GameObject* bare = Rect("Bare", nullptr, {-300, 0}, {300, 300});
    GameObject* small = Rect("SmallOnTop", nullptr, {-300, 130}, {30, 30});
    Trigger(small, {"PointerClick"});
    // This point is on Bare's drawn area but 40 pixels from the small target's middle, so only the
    // margin reaches it; the object with a handler wins over the plain picture.
    EXPECT_EQ(&EventSystem::Current()->Raycast(Screen(small) + glm::vec2(40, 0)).graphic->GetGameObject(), small);
    // Bare's centre is about 87 pixels from the small target, beyond its margin, so the picture
    // itself is hit.
    EXPECT_EQ(&EventSystem::Current()->Raycast(Screen(bare)).graphic->GetGameObject(), bare);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdScaledWithTheScreen) {
    GameObject* item = Rect("Item", nullptr, {0, 0}, {400, 400});
    Trigger(item, {"PointerClick", "BeginDrag", "Drag", "EndDrag"});
    // 10 reference pixels at 720 of 1080 pixels.
    EXPECT_NEAR(EventSystem::Current()->DragThresholdPixels(), 6.667f, 1e-3f);
    struct Case {
        float distance;
        std::vector<std::string> expected;
    };
    // The distances straddle the 6.667-pixel threshold: 6 still counts as a click, 7 becomes a
    // drag and gives no click.
    const Case cases[] = {
        {6.0f, {"Item.PointerClick"}},
        {7.0f, {"Item.BeginDrag", "Item.Drag", "Item.EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        journal.clear();
        const glm::vec2 at = Screen(item);
        Down(at);
        Move(at + glm::vec2(0, c.distance));
        Up(at + glm::vec2(0, c.distance));
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemTest, ClickVersusDrag) {
    GameObject* item = Rect("Item", nullptr, {-300, 0}, {200, 200});
    GameObject* other = Rect("Other", nullptr, {300, 0}, {200, 200});
    Trigger(item, {"PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag", "EndDrag"});
    Trigger(other, {"PointerClick"});

    Tap(Screen(item));
    EXPECT_THAT(journal, ElementsAre("Item.PointerDown", "Item.PointerUp", "Item.PointerClick"));

    // The drag stays with the object it began on, wherever the pointer goes; no click at the end.
    journal.clear();
    // The 400 pixels are covered in three moves of about 133, so the first already passes the
    // threshold and yields BeginDrag and Drag together. The release is at the last move's position
    // and adds no fourth Drag.
    DragScreen(Screen(item), Screen(other), 3);
    EXPECT_THAT(journal, ElementsAre("Item.PointerDown", "Item.BeginDrag", "Item.Drag", "Item.Drag", "Item.Drag",
                                     "Item.PointerUp", "Item.EndDrag"));

    // Released over something else without dragging: a click for neither.
    journal.clear();
    // With no drag listeners left the same gesture cannot become a drag, which leaves the release
    // over another object as the reason for the missing click.
    item->GetComponent<EventTrigger>()->BeginDrag.RemoveAllListeners();
    item->GetComponent<EventTrigger>()->Drag.RemoveAllListeners();
    item->GetComponent<EventTrigger>()->EndDrag.RemoveAllListeners();
    DragScreen(Screen(item), Screen(other), 3);
    EXPECT_THAT(journal, ElementsAre("Item.PointerDown", "Item.PointerUp"));
}

TEST_F(EventSystemTest, DragEventsOnlyWhenThePointerMoves) {
    GameObject* item = Rect("Item", nullptr, {0, 0}, {200, 200});
    Trigger(item, {"Drag"});
    const glm::vec2 at = Screen(item);
    Down(at);
    Move(at + glm::vec2(20, 0));
    w.Step(5); // held still
    Move(at + glm::vec2(30, 0));
    // Released where the last move ended, so no third Drag is due.
    Up(at + glm::vec2(30, 0));
    EXPECT_THAT(journal, ElementsAre("Item.Drag", "Item.Drag"));
}

TEST_F(EventSystemTest, ASecondFingerDoesNotStealADrag) {
    GameObject* a = Rect("A", nullptr, {-400, 0}, {200, 200});
    GameObject* b = Rect("B", nullptr, {400, 0}, {200, 200});
    Trigger(a, {"PointerClick", "BeginDrag", "Drag", "EndDrag"});
    // B also listens for PointerDown, so even a bare press by the second finger would show in the
    // journal.
    Trigger(b, {"PointerDown", "PointerClick", "BeginDrag", "Drag", "EndDrag"});
    const glm::vec2 start = Screen(a);
    Down(start, 0);
    Move(start + glm::vec2(20, 0), 0);
    Down(Screen(b), 1);
    Move(Screen(b) + glm::vec2(50, 0), 1);
    Move(start + glm::vec2(40, 0), 0);
    // Lifting the second finger must not end A's drag: the move that follows still has to give A
    // its third Drag.
    Up(Screen(b) + glm::vec2(50, 0), 1);
    Move(start + glm::vec2(60, 0), 0);
    Up(start + glm::vec2(60, 0), 0);
    EXPECT_THAT(journal, ElementsAre("A.BeginDrag", "A.Drag", "A.Drag", "A.Drag", "A.EndDrag"));
}

TEST_F(EventSystemTest, ATriggerTakesOnlyTheEventsItHasBindingsFor) {
    GameObject* parent = Rect("Parent", nullptr, {0, 0}, {600, 600});
    GameObject* child = Rect("Child", parent, {0, 0}, {200, 200});
    Trigger(parent, {"BeginDrag", "Drag", "EndDrag"});
    Trigger(child, {"PointerClick"});
    // The child has no drag bindings, so the drag goes to its parent. The release 40 pixels on is
    // still over the child, yet the only click comes from the separate tap below.
    DragScreen(Screen(child), Screen(child) + glm::vec2(40, 0), 1);
    Tap(Screen(child));
    EXPECT_THAT(journal, ElementsAre("Parent.BeginDrag", "Parent.Drag", "Parent.EndDrag", "Child.PointerClick"));
}

TEST_F(EventSystemTest, DraggedObjectDeactivatedMidwayGetsNoMoreEvents) {
    GameObject* item = Rect("Item", nullptr, {0, 0}, {200, 200});
    Trigger(item, {"BeginDrag", "Drag", "EndDrag"});
    const glm::vec2 at = Screen(item);
    Down(at);
    Move(at + glm::vec2(20, 0));
    // Deactivation drops the rest of the gesture, EndDrag included, so a handler cannot rely on
    // EndDrag for cleanup in this case.
    item->SetActive(false);
    Move(at + glm::vec2(40, 0));
    Up(at + glm::vec2(40, 0));
    EXPECT_THAT(journal, ElementsAre("Item.BeginDrag", "Item.Drag"));
    // The release still counts for the pointer's own state even though no object is told of it.
    EXPECT_FALSE(EventSystem::Current()->IsPointerPressed());
}

TEST_F(EventSystemTest, AThrowingHandlerEndsOnlyItsOwnCall) {
    GameObject* item = Rect("Item", nullptr, {0, 0}, {200, 200});
    auto* trigger = Trigger(item, {"PointerDown"});
    // Added beside the journal's listener on the same event, so the journal shows the press was
    // delivered as well as the failure.
    trigger->PointerDown.AddListener([](const Value&) { throw std::out_of_range("index 3 of 2"); });
    Trigger(Rect("Other", nullptr, {400, 0}, {100, 100}), {"PointerClick"});
    Tap(Screen(item));
    // ASSERT stops the test here if the list is empty, since the next line reads its first
    // element.
    ASSERT_EQ(w.Errors().size(), 1u);
    EXPECT_THAT(w.Errors()[0], ::testing::HasSubstr("index 3 of 2"));
    Tap(Screen(GameObject::Find("Other")));
    EXPECT_THAT(journal, ElementsAre("Item.PointerDown", "Other.PointerClick"));
}

TEST_F(EventSystemTest, NothingUnderThePointerIsQuiet) {
    Down({3, 3});
    // The move is far past the drag threshold, so press, drag and release are all tried with no
    // target.
    Move({60, 60});
    Up({60, 60});
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(w.Errors(), IsEmpty());
}

} // namespace
} // namespace sudsy::test
