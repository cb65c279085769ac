#include "platform/ui/event_trigger.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void EventTrigger::describe(TypeInfo<EventTrigger>& t) {
    t.field("PointerDown", &EventTrigger::PointerDown)
        .field("PointerUp", &EventTrigger::PointerUp)
        .field("PointerClick", &EventTrigger::PointerClick)
        .field("BeginDrag", &EventTrigger::BeginDrag)
        .field("Drag", &EventTrigger::Drag)
        .field("EndDrag", &EventTrigger::EndDrag);
}

Event* EventTrigger::EventFor(PointerEventType type) {
    switch (type) {
    case PointerEventType::PointerDown:
        return &PointerDown;
    case PointerEventType::PointerUp:
        return &PointerUp;
    case PointerEventType::PointerClick:
        return &PointerClick;
    case PointerEventType::BeginDrag:
        return &BeginDrag;
    case PointerEventType::Drag:
        return &Drag;
    case PointerEventType::EndDrag:
        return &EndDrag;
    case PointerEventType::InitializePotentialDrag:
        return nullptr;
    }
    return nullptr;
}

bool EventTrigger::TakesDrag() const {
    return BeginDrag.listenerCount() > 0 || Drag.listenerCount() > 0 || EndDrag.listenerCount() > 0;
}

bool EventTrigger::HandlesPointer(PointerEventType type) const {
    switch (type) {
    case PointerEventType::PointerDown:
        return PointerDown.listenerCount() > 0;
    case PointerEventType::PointerUp:
        return PointerUp.listenerCount() > 0;
    case PointerEventType::PointerClick:
        return PointerClick.listenerCount() > 0;
    case PointerEventType::InitializePotentialDrag:
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
    case PointerEventType::EndDrag:
        return TakesDrag();
    }
    return false;
}

void EventTrigger::OnPointer(PointerEventType type, PointerEventData&) {
    if (Event* event = EventFor(type)) {
        event->Invoke(Value(Ref<GameObject>(&GetGameObject())));
    }
}

} // namespace sudsy
