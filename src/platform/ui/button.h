#pragma once

#include "platform/reflect/event.h"
#include "platform/ui/selectable.h"

namespace sudsy {

// A Selectable that fires `onClick` when it is clicked while interactable (pressed and released over it, without
// a drag in between).
class Button : public Selectable {
public:
    Event onClick;

    static void describe(TypeInfo<Button>& t);

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;
};

} // namespace sudsy
