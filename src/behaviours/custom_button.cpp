#include "behaviours/custom_button.h"

#include "behaviours/pulsate.h"

namespace sudsy {

void CustomButton::describe(TypeInfo<CustomButton>& t) {
    t.field("Pulsate", &CustomButton::Pulsate, true)
        .field("speed", &CustomButton::speed, 4.0f)
        .field("startScale", &CustomButton::startScale)
        .field("OnClick", &CustomButton::OnClick);
}

void CustomButton::Update() {
    isEnabled = sudsy::Pulsate::Pulse(*this, Pulsate, speed, startScale, pulseScale);
}

bool CustomButton::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerClick;
}

void CustomButton::OnPointer(PointerEventType type, PointerEventData&) {
    if (type == PointerEventType::PointerClick && OnClick.listenerCount() > 0) {
        OnClick.Invoke();
    }
}

} // namespace sudsy
