#pragma once

#include "platform/reflect/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/handle_selectable.h"

namespace sudsy {

class RectTransform;

// A scroll bar: `value` 0..1 places the handle, `size` 0..1 is the handle's share of its parent's rectangle (a
// scroll view sets both). Dragging the handle moves it with the finger; pressing the track elsewhere centres the
// handle on the pointer. `numberOfSteps` above 1 snaps the value to that many evenly spaced steps.
// `onValueChanged` fires with the new value (a float) whenever it changes, also when a scroll view moves it.
class Scrollbar : public HandleSelectable {
public:
    int numberOfSteps = 0;
    Event onValueChanged;

    static void describe(TypeInfo<Scrollbar>& t);

    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return m_size; }
    void SetSize(float size);

    void OnEnable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void DragTo(glm::vec2 screen) override;
    RectTransform* ContainerRect() const;

    float m_value = 0.0f;
    float m_size = 0.2f;
    glm::vec2 m_shown{-1.0f};
};

} // namespace sudsy
