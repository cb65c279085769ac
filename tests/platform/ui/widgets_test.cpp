/*
 * Drives the pointer-operated widgets through simulated presses, moves and releases, and checks
 * both what the user would see and what the widgets' events report. Each test builds its objects
 * on the fixture's canvas, turns an object into a screen point with Screen, and feeds that point
 * to Tap, Down, Move and Up. Screen and canvas units differ: 100 screen pixels are 150 canvas
 * units, so expected positions carry a factor of 1.5. Fields written directly may need a world
 * step before the visuals follow.
 */
#include <gmock/gmock.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "pointer_fixture.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

using WidgetsTest = PointerFixture;

// Collects the payloads of an event in firing order. The vector lives on the heap because the
// listener keeps a raw pointer to it; the caller takes ownership and must keep it alive for as
// long as the event can fire. A payload of a type other than T is skipped, so a wrong T shows up
// as an empty list.
template <class T> std::vector<T>* Record(Event& event) {
    auto* seen = new std::vector<T>();
    event.AddListener([seen](const Value& value) {
        if (auto* v = std::get_if<T>(&value)) {
            seen->push_back(*v);
        }
    });
    return seen;
}

TEST_F(WidgetsTest, ButtonClicksWhileInteractableAndTintsByState) {
    GameObject* object = Rect("Button", nullptr, {0, 0}, {300, 120});
    object->GetComponent<Image>()->color = Color{1.0f, 0.5f, 0.0f, 1.0f};
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&](const Value&) { ++clicks; });

    Tap(Screen(object));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), object);

    // Held down: the pressed tint multiplies the image's own colour; released: back to it.
    Down(Screen(object));
    // The green channel gives 0.5 * 0.78 = 0.39 while the pointer is held.
    EXPECT_NEAR(object->GetComponent<Image>()->color.g, 0.5f * 0.78f, 1e-5f);
    Up(Screen(object));
    EXPECT_EQ(object->GetComponent<Image>()->color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // A Down and an Up on the same spot count as a click too, which makes this the second one.
    EXPECT_EQ(clicks, 2);

    // Not interactable, by its own flag or through a canvas group: no click, the disabled tint.
    button->interactable = false;
    Tap(Screen(object));
    EXPECT_EQ(clicks, 2);
    // The disabled tint works on alpha as well: 1.0 * 0.5.
    EXPECT_NEAR(object->GetComponent<Image>()->color.a, 0.5f, 1e-5f);
    // The button's own flag goes back on first, so that the canvas group alone blocks the next
    // tap.
    button->interactable = true;
    object->AddComponent<CanvasGroup>()->interactable = false;
    Tap(Screen(object));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), nullptr);
    object->GetComponent<CanvasGroup>()->interactable = true;
    // Switching the group back on involves no pointer event, so the colour is read after a frame
    // has run.
    w.Step();
    EXPECT_EQ(object->GetComponent<Image>()->color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));

    // A press on nothing clears the selection.
    Tap(Screen(object));
    Tap({2, 2});
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), nullptr);
}

TEST_F(WidgetsTest, SliderFollowsPressAndDrag) {
    // A 600-pixel track with a fill area and a handle area covering it.
    GameObject* track = Rect("Slider", nullptr, {0, 0}, {600, 40});
    GameObject* fillArea = Rect("Fill Area", track, {0, 0}, {600, 40}, false);
    GameObject* fill = Rect("Fill", fillArea, {0, 0}, {0, 0});
    GameObject* handleArea = Rect("Handle Area", track, {0, 0}, {600, 40}, false);
    GameObject* handle = Rect("Handle", handleArea, {0, 0}, {40, 40});
    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    std::unique_ptr<std::vector<float>> values(Record<float>(slider->onValueChanged));

    // The value is shown through anchors, not sizes: 0.25 puts the fill's right anchor and the
    // handle's left anchor a quarter of the way along their parent areas.
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->GetComponent<RectTransform>()->AnchorMax(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(handle->GetComponent<RectTransform>()->AnchorMin(), glm::vec2(0.25f, 0.0f));

    // 3/4 along the track (canvas x +150 from the centre is 100 screen pixels).
    const glm::vec2 centre = Screen(track);
    // The press alone sets the value, before any drag: (300 + 150) / 600 = 0.75.
    Down(centre + glm::vec2(100, 0));
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    Move(centre + glm::vec2(-100, 0));
    // 500 screen pixels left of the centre is 750 canvas units, far beyond the track's left end at
    // 300, so the value stops at 0.
    Move(centre + glm::vec2(-500, 0));
    Up(centre + glm::vec2(-500, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // One entry for SetValue, one for the press and one for each move; the release at the same
    // point adds none.
    EXPECT_THAT(*values, ElementsAre(0.25f, FloatNear(0.75f, 1e-3f), FloatNear(0.25f, 1e-3f), 0.0f));

    // Whole numbers over a range; setting the same value again fires nothing.
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    // 6.4 rounds to 6 and fires. 6.2 rounds to 6 as well, so nothing changes, and the four earlier
    // entries grow to five.
    slider->SetValue(6.4f);
    slider->SetValue(6.2f);
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.6f);
    EXPECT_EQ(values->size(), 5u);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    GameObject* object = Rect("Toggle", nullptr, {0, 0}, {80, 80});
    GameObject* mark = Rect("Checkmark", object, {0, 0}, {60, 60});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = mark->GetComponent<Image>();
    std::unique_ptr<std::vector<bool>> values(Record<bool>(toggle->onValueChanged));

    // The toggle starts on, so the first tap switches it off.
    Tap(Screen(object));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(mark->GetComponent<Image>()->GetCanvasRenderer().GetAlpha(), 0.0f);
    Tap(Screen(object));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->GetComponent<Image>()->GetCanvasRenderer().GetAlpha(), 1.0f);
    // The silent setter takes the toggle from on to off, and the SetIsOn(false) after it finds
    // nothing to change. Neither may add to the two entries from the taps.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_THAT(*values, ElementsAre(false, true));
}

// A 900-unit content in a 300-unit view leaves 600 units to scroll. With the anchors and pivot at
// the top, the content's y runs from 0 at the top end to 600 at the bottom end, while the
// normalised position runs the other way, from 1 down to 0.
class ScrollRectTest : public PointerFixture {
protected:
    ScrollRectTest() {
        view = Rect("Scroll View", nullptr, {0, 0}, {600, 300});
        content = Rect("Content", view, {0, 0}, {600, 900});
        // Top edge of the content on the top edge of the view.
        auto* rect = content->GetComponent<RectTransform>();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0, 0});
        GameObject* bar = Rect("Scrollbar", nullptr, {400, 0}, {30, 300});
        GameObject* handle = Rect("Handle", bar, {0, 0}, {0, 0});
        scrollbar = bar->AddComponent<Scrollbar>();
        scrollbar->handleRect = handle->GetComponent<RectTransform>();
        scrollbar->direction = SlideDirection::BottomToTop;
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = rect;
        scroll->horizontal = false;
        scroll->verticalScrollbar = scrollbar;
        // One frame lets the scroll view pass its size and position to the scroll bar before a
        // test reads them.
        w.Step();
    }
    float ContentY() const { return content->GetComponent<RectTransform>()->AnchoredPosition().y; }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    Scrollbar* scrollbar = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionsAndTheScrollbarFollow) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // The handle covers the visible share of the content, 300 / 900.
    EXPECT_NEAR(scrollbar->Size(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(scrollbar->Value(), 1.0f, 1e-4f);
    std::unique_ptr<std::vector<float>> values(Record<float>(scrollbar->onValueChanged));

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
    // The content moves at once, but the bar catches up in the next frame. The single event
    // recorded shows that the two do not keep setting each other off.
    w.Step();
    EXPECT_NEAR(scrollbar->Value(), 0.0f, 1e-4f);
    ASSERT_EQ(values->size(), 1u);

    // Dragging the scroll bar moves the content.
    scrollbar->SetValue(0.5f);
    EXPECT_NEAR(ContentY(), 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DragsGlideOnAndSpringBackInsideTheView) {
    // Drag the content up by 150 canvas pixels (100 screen pixels), quickly.
    const glm::vec2 at = Screen(view);
    Down(at);
    for (int i = 1; i <= 5; ++i) {
        Move(at + glm::vec2(0, 20.0f * i));
    }
    EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
    Up(at + glm::vec2(0, 100));
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    // Ten frames without a pointer must carry the content at least 10 units beyond the 150 where
    // it was let go.
    w.Step(10);
    const float glided = ContentY();
    EXPECT_GT(glided, 160.0f);
    // It glides past the bottom end and springs back to it.
    w.Advance(5.0);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_NEAR(ContentY(), 600.0f, 0.5f);

    // Pulled down past the top edge: the pull is damped, and it springs back to the edge.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Down(at);
    Move(at + glm::vec2(0, -30));
    Move(at + glm::vec2(0, -150));
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0.0f);
    // An undamped pull would reach -150 * 1.5 = -225.
    EXPECT_GT(pulled, -225.0f);
    Up(at + glm::vec2(0, -150));
    w.Advance(1.0);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

    // Clamped never leaves the edge.
    scroll->movementType = MovementType::Clamped;
    Down(at);
    Move(at + glm::vec2(0, -30));
    Move(at + glm::vec2(0, -150));
    // Read while the pointer is still down, so a spring back after the release cannot hide an
    // overshoot.
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    Up(at + glm::vec2(0, -150));
}

TEST_F(ScrollRectTest, AButtonInsideLetsTheScrollViewTakeTheDrag) {
    // The content's centre is 450 below its top edge, so an item 300 above it lies 150 down, half
    // of the view's 300.
    GameObject* item = Rect("Item", content, {0, 300}, {300, 100}); // the middle of the view
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&](const Value&) { ++clicks; });
    const glm::vec2 at = Screen(item);
    DragScreen(at, at + glm::vec2(0, 60), 3);
    EXPECT_EQ(clicks, 0);
    // 60 screen pixels are 90 canvas units, and the bound leaves a little room below that.
    EXPECT_GT(ContentY(), 80.0f);
    EXPECT_FALSE(button->IsPressed());
    w.Advance(2.0);
    // The item has moved with the content, so its screen point is worked out again once the glide
    // has had time to end.
    Tap(Screen(item));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace sudsy::test
