/*
 * Pulses a button's scale on each update and passes clicks on to the OnClick listeners; the two
 * parts work independently.
 */
#include "behaviours/custom_button.h"

#include "behaviours/pulsate.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void CustomButton::describe(TypeInfo<CustomButton>& t) {
    t.field("Pulsate", &CustomButton::Pulsate, true)
        .doc("pulses its scale")
        .field("speed", &CustomButton::speed, 4.0f)
        .doc("pulse speed")
        .field("startScale", &CustomButton::startScale)
        .doc("the scale it pulses about")
        .field("OnClick", &CustomButton::OnClick)
        .doc("fired on a click of its object")
        .about("A pulsing button (the pulse of Pulsate) that fires OnClick, when it has an entry, on a click of its "
               "object.");
}

void CustomButton::Update() {
    // The `sudsy::` is needed because the member Pulsate hides the class of that name here. Pulse
    // also gets pulseScale, which is not a described field.
    isEnabled = sudsy::Pulsate::Pulse(*this, Pulsate, speed, startScale, pulseScale);
}

bool CustomButton::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerClick;
}

void CustomButton::OnPointer(PointerEventType type, PointerEventData&) {
    // Without listeners a click is ignored and Invoke is not called.
    if (type == PointerEventType::PointerClick && OnClick.listenerCount() > 0) {
        OnClick.Invoke();
    }
}

} // namespace sudsy
