/*
 * Passes pointer events on to the Event fields that scene data binds. HandlesPointer decides from
 * the listener counts whether the trigger takes an event type, and OnPointer finds the matching
 * field through EventFor and invokes it with the trigger's own object. The drag types are claimed
 * together, yet each invokes just its own field. The counts are read on every query, so a listener
 * added or removed at run time changes the next answer.
 */
#include "platform/ui/event_trigger.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void EventTrigger::describe(TypeInfo<EventTrigger>& t) {
    // These strings are the keys that scene data uses for its bindings, so renaming one cuts off
    // the scenes that use it.
    t.field("PointerDown", &EventTrigger::PointerDown)
        .doc("fired when a touch begins on it")
        .field("PointerUp", &EventTrigger::PointerUp)
        .doc("fired when that touch ends")
        .field("PointerClick", &EventTrigger::PointerClick)
        .doc("fired on a tap")
        .field("BeginDrag", &EventTrigger::BeginDrag)
        .doc("fired when a drag starts on it (argument: the object)")
        .field("Drag", &EventTrigger::Drag)
        .doc("fired on every move of the drag")
        .field("EndDrag", &EventTrigger::EndDrag)
        .doc("fired when the drag ends")
        .about("Pointer events of its object, bound in scene data; each field is a configured event: {\"type\": "
               "\"EventTrigger\", \"BeginDrag\": [{\"target\": \"#game\", \"component\": \"CleaningManager\", "
               "\"method\": \"beginDragItems\"}], \"Drag\":      [{\"target\": \"#game\", \"component\": "
               "\"CleaningManager\", \"method\": \"onDragItems\"}], \"EndDrag\":   [{\"target\": \"#game\", "
               "\"component\": \"CleaningManager\", \"method\": \"EndDragItems\"}]} Bindings without an \"arg\" of "
               "their own receive the trigger's object, so a method taking a scene object gets the object that was "
               "pressed or dragged and a method without an argument is simply called.  A trigger takes only the events "
               "it has bindings (or listeners) for, so a trigger with just a click lets drags go on to a scroll view "
               "above it. Any of BeginDrag, Drag and EndDrag makes it take the whole drag.");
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
    // There is no field for this type, so OnPointer ignores it even though HandlesPointer claims
    // it along with the other drag types.
    case PointerEventType::InitializePotentialDrag:
        return nullptr;
    }
    return nullptr;
}

// One listener is enough to claim the whole drag. With only EndDrag bound, BeginDrag and Drag are
// accepted too and invoke events without listeners; otherwise the search for a drag handler would
// pass this object by.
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
