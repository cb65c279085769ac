#pragma once

#include "platform/reflect/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/handle_selectable.h"

namespace sudsy {

class RectTransform;

// A value between `minValue` and `maxValue` (0..1 by default) set by pressing or dragging along it.
// `fillRect` is stretched from the start of its parent's rectangle to the value (through its anchors), the
// `handleRect` sits at the value; pressing the handle keeps the grip point under the finger, pressing elsewhere on
// the slider jumps to the pointer. `onValueChanged` fires with the new value (a float) whenever it changes, from
// the pointer or from SetValue; bindings with an argument of their own get that instead.
class Slider : public HandleSelectable {
public:
    Ref<RectTransform> fillRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event onValueChanged;

    static void describe(TypeInfo<Slider>& t);

    float Value() const;
    // Clamped to the range (and rounded with wholeNumbers); fires onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnEnable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void DragTo(glm::vec2 screen) override;
    // The rectangle the pointer is measured in: the handle's parent, else the fill's parent.
    RectTransform* ClickRect() const;

    float m_value = 0.0f;
    float m_shownValue = -1.0f;
};

} // namespace sudsy
