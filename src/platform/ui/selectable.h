#pragma once

#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"

namespace sudsy {

template <class T> class TypeInfo;
class Graphic;

// Base of the UI widgets: whether it takes the pointer, and a colour tint of its target graphic by state.
//
// Interactable = its own `interactable` flag and the interactable flags of its canvas groups. The tint multiplies
// the target graphic's colour: `normalColor`, `pressedColor` while the pointer holds it, `disabledColor` while it
// is not interactable (times `colorMultiplier`); it changes at once. The graphic keeps the colour the game gives
// it: a colour set from outside becomes the new base of the tint. Without a configured `targetGraphic` the
// object's own graphic is tinted. A pressed interactable Selectable becomes the event system's selected object.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    static void describe(TypeInfo<Selectable>& t);

    bool IsInteractable() const;
    // True while the primary pointer holds it down.
    bool IsPressed() const { return m_pressed; }
    // Makes it the event system's selected object.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

protected:
    // Re-tints the target graphic for the current state.
    void ApplyTint();

private:
    enum class TintState { Normal, Pressed, Disabled };
    TintState CurrentState() const;

    bool m_pressed = false;
    bool m_hasBase = false;
    Color m_baseColor;
    Color m_written;
    Ref<Graphic> m_tinted;
};

} // namespace sudsy
