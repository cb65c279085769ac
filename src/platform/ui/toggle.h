#pragma once

#include "platform/reflect/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

namespace sudsy {

class Graphic;

// An on/off switch flipped by a click while interactable. `graphic` (the check mark) is shown while on and hidden
// while off, through its canvas renderer's alpha. `onValueChanged` fires with the new state (a bool) whenever it
// changes, from a click or from SetIsOn.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Event onValueChanged;

    static void describe(TypeInfo<Toggle>& t);

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = true;
};

} // namespace sudsy
