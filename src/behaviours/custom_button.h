#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

namespace sudsy {

// A pulsing button (the pulse of Pulsate) that fires OnClick, when it has an entry, on a click of its object.
class CustomButton : public Component, public PointerHandler {
public:
    static void describe(TypeInfo<CustomButton>& t);

    bool Pulsate = true;
    float speed = 4.0f;
    glm::vec3 startScale{1.0f};
    Event OnClick;

    // State.
    float pulseScale = 0.1f;
    bool isEnabled = true;

    void Update() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;
};

} // namespace sudsy
