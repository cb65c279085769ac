/*
 * Fires a button's event for a click that arrives while it is enabled and interactable, and leaves
 * other pointer events to Selectable.
 */
#include "platform/ui/button.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void Button::describe(TypeInfo<Button>& t) {
    t.field("onClick", &Button::onClick)
        .doc("fired when pressed and released over it")
        .about("A Selectable that fires `onClick` when it is clicked while interactable (pressed and released over it, "
               "without a drag in between).");
}

bool Button::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Button::OnPointer(PointerEventType type, PointerEventData& data) {
    if (type != PointerEventType::PointerClick) {
        Selectable::OnPointer(type, data);
        return;
    }
    // Checked again at the click, since PointerDown may have come before the button was disabled.
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace sudsy
