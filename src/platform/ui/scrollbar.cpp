/*
 * Converts a stored value and size into anchors on the handle's rectangle, and pointer positions
 * back into values. The value setters and drags end in Set, which stores the value as Value()
 * reads it, moves the handle and then raises the event if asked. Update compares the current pair
 * with the one last drawn, so fields written without a setter show too.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void Scrollbar::describe(TypeInfo<Scrollbar>& t) {
    t.field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction)
        .field("value", &Scrollbar::m_value, 0.0f)
        .field("size", &Scrollbar::m_size, 0.2f)
        .field("numberOfSteps", &Scrollbar::numberOfSteps, 0)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("SetValue", &Scrollbar::SetValue)
        .about("A scroll bar: `value` 0..1 places the handle, `size` 0..1 is the handle's share of its parent's "
               "rectangle (a scroll view sets both). Dragging the handle moves it with the finger; pressing the track "
               "elsewhere centres the handle on the pointer. `numberOfSteps` above 1 snaps the value to that many "
               "evenly spaced steps. `onValueChanged` fires with the new value (a float) whenever it changes, also "
               "when a scroll view moves it.");
}

// Snapping divides by the number of gaps, not of steps: with 5 steps, 0.6 becomes round(2.4) / 4 =
// 0.5. Counts of 1 or less stay continuous, so the divisor is never zero.
float Scrollbar::Value() const {
    float value = std::clamp(m_value, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    if (std::isfinite(size)) {
        m_size = std::clamp(size, 0.0f, 1.0f);
        UpdateVisuals();
    }
}

// Both sides of the comparison are clamped and snapped, so a drag inside one step raises no event.
// NaN is refused first because it would pass through the clamp.
void Scrollbar::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        return;
    }
    const float before = Value();
    m_value = value;
    const float after = Value();
    m_value = after;
    UpdateVisuals();
    if (notify && after != before) {
        onValueChanged.Invoke(sudsy::Value(after));
    }
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    m_value = Value();
    m_size = std::clamp(m_size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Update() {
    Selectable::Update();
    if (m_shown != glm::vec2(Value(), m_size)) {
        UpdateVisuals();
    }
}

void Scrollbar::UpdateVisuals() {
    const float value = Value();
    m_shown = glm::vec2(value, m_size);
    RectTransform* handle = handleRect.get();
    if (!handle) {
        return;
    }
    const int axis = AxisOf(direction);
    // The value runs over the space the handle leaves free: size 0.2 and value 0.5 start at 0.4
    // and end at 0.6, and value 1 ends exactly at 1.
    const float start = value * (1.0f - m_size);
    glm::vec2 anchorMin(0.0f);
    glm::vec2 anchorMax(1.0f);
    if (Reversed(direction)) {
        anchorMin[axis] = 1.0f - start - m_size;
        anchorMax[axis] = 1.0f - start;
    } else {
        anchorMin[axis] = start;
        anchorMax[axis] = start + m_size;
    }
    handle->SetAnchors(anchorMin, anchorMax);
}

RectTransform* Scrollbar::ContainerRect() const {
    RectTransform* handle = handleRect.get();
    Transform* parent = handle ? handle->GetTransform().Parent() : nullptr;
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

void Scrollbar::DragTo(glm::vec2 screen) {
    RectTransform* container = ContainerRect();
    glm::vec2 local(0.0f);
    if (!container || !container->ScreenToLocalPoint(screen, local)) {
        return;
    }
    const int axis = AxisOf(direction);
    const float length = container->Size()[axis];
    const float remaining = length * (1.0f - m_size);
    // A handle as long as its track has no travel, and dividing by it below would fail.
    if (remaining <= 0.0f) {
        return;
    }
    // Where the handle's start edge goes so that the grip point stays under the pointer.
    const float centre = local[axis] - m_offset[axis] - container->RectMin()[axis];
    // The inverse of UpdateVisuals: on a length of 200 with size 0.2, a centre at 100 gives start
    // 80, and 80 / 160 = 0.5.
    const float start = centre - length * m_size * 0.5f;
    const float value = std::clamp(start / remaining, 0.0f, 1.0f);
    SetValue(Reversed(direction) ? 1.0f - value : value);
}

} // namespace sudsy
