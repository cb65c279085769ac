/*
 * Keeps an on/off state, the visibility of its mark and the change event in step. Clicks and
 * SetIsOn run through Set, which stores the state, updates the mark and then notifies.
 */
#include "platform/ui/toggle.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/graphic.h"

namespace sudsy {

void Toggle::describe(TypeInfo<Toggle>& t) {
    t.field("isOn", &Toggle::m_isOn, true)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn)
        .about("An on/off switch flipped by a click while interactable. `graphic` (the check mark) is shown while on "
               "and hidden while off, through its canvas renderer's alpha. `onValueChanged` fires with the new state "
               "(a bool) whenever it changes, from a click or from SetIsOn.");
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Compared before the write, so setting the present state again fires no event.
    const bool changed = on != m_isOn;
    m_isOn = on;
    // Before the event, so a listener finds both the state and the mark already new.
    ShowGraphic();
    if (notify && changed) {
        onValueChanged.Invoke(sudsy::Value(on));
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.get()) {
        mark->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.0f, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the mark in line with the stored state without firing the event.
    ShowGraphic();
}

bool Toggle::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Toggle::OnPointer(PointerEventType type, PointerEventData& data) {
    if (type != PointerEventType::PointerClick) {
        Selectable::OnPointer(type, data);
        return;
    }
    // A click ends here either way: it is not passed on to Selectable, even when the toggle
    // ignores it.
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

} // namespace sudsy
