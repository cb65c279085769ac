/*
 * Maps a value to its share of a range and places the fill and handle by anchors. A pointer takes
 * the opposite way: DragTo turns it into a share, SetNormalizedValue into a value, and Set stores,
 * draws and notifies. Update redraws when the share differs from the one last drawn.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Null when the reference is empty, the rectangle has no parent, or the parent has no
// RectTransform.
RectTransform* ParentRect(const Ref<RectTransform>& child) {
    RectTransform* rect = child.get();
    Transform* parent = rect ? rect->GetTransform().Parent() : nullptr;
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

} // namespace

void Slider::describe(TypeInfo<Slider>& t) {
    t.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue, 0.0f)
        .field("maxValue", &Slider::maxValue, 1.0f)
        .field("wholeNumbers", &Slider::wholeNumbers, false)
        .field("value", &Slider::m_value, 0.0f)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::SetValue)
        .doc("Clamped to the range (and rounded with wholeNumbers); fires onValueChanged when the value changes.")
        .about("A value between `minValue` and `maxValue` (0..1 by default) set by pressing or dragging along it. "
               "`fillRect` is stretched from the start of its parent's rectangle to the value (through its anchors), "
               "the `handleRect` sits at the value; pressing the handle keeps the grip point under the finger, "
               "pressing elsewhere on the slider jumps to the pointer. `onValueChanged` fires with the new value (a "
               "float) whenever it changes, from the pointer or from SetValue; bindings with an argument of their own "
               "get that instead.");
}

float Slider::Value() const {
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float value = std::clamp(m_value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

// Equal bounds would divide by zero, so they read as 0. Swapped bounds work because both signs
// flip: 7.5 in 10..0 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    if (minValue == maxValue) {
        return 0.0f;
    }
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// A share of 0.25 in 10..30 becomes 15, which then goes through the clamping, rounding and event
// of SetValue.
void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

// Compares values as Value() reads them: with wholeNumbers, going from 3 to 3.4 stores 3 and
// raises no event. The visuals are updated first, so listeners run after the fill and handle have
// moved.
void Slider::Set(float value, bool notify) {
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

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Stores the clamped and rounded value without raising the event.
    m_value = Value();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // A value changed in scene data or by a clone shows without a call.
    if (m_shownValue != NormalizedValue()) {
        UpdateVisuals();
    }
}

void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    m_shownValue = normalized;
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        // A reversed fill grows from the far edge: a share of 0.3 spans 0.7 to 1.
        if (reversed) {
            anchorMin[axis] = 1.0f - normalized;
        } else {
            anchorMax[axis] = normalized;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        // Both anchors meet at one point on the axis, unlike the fill's, which spread.
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - normalized : normalized;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* rect = ParentRect(handleRect)) {
        return rect;
    }
    return ParentRect(fillRect);
}

void Slider::DragTo(glm::vec2 screen) {
    RectTransform* rect = ClickRect();
    glm::vec2 local(0.0f);
    if (!rect || !rect->ScreenToLocalPoint(screen, local)) {
        return;
    }
    const int axis = AxisOf(direction);
    const glm::vec2 size = rect->Size();
    if (size[axis] <= 0.0f) {
        return;
    }
    // With the rectangle from -100, a size of 200 and no grip offset, a pointer at 50 gives 150 /
    // 200 = 0.75. Positions past either end are clamped to it.
    const float along = (local[axis] - m_offset[axis] - rect->RectMin()[axis]) / size[axis];
    const float normalized = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - normalized : normalized);
}

} // namespace sudsy
