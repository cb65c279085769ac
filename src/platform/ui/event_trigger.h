#pragma once

#include "platform/reflect/event.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

namespace sudsy {

template <class T> class TypeInfo;

// Pointer events of its object, bound in scene data; each field is a configured event:
//   {"type": "EventTrigger",
//    "BeginDrag": [{"target": "#game", "component": "CleaningManager", "method": "beginDragItems"}],
//    "Drag":      [{"target": "#game", "component": "CleaningManager", "method": "onDragItems"}],
//    "EndDrag":   [{"target": "#game", "component": "CleaningManager", "method": "EndDragItems"}]}
// Bindings without an "arg" of their own receive the trigger's object, so a method taking a scene object gets the
// object that was pressed or dragged and a method without an argument is simply called.
//
// A trigger takes only the events it has bindings (or listeners) for, so a trigger with just a click lets drags
// go on to a scroll view above it. Any of BeginDrag, Drag and EndDrag makes it take the whole drag.
class EventTrigger : public Component, public PointerHandler {
public:
    Event PointerDown;
    Event PointerUp;
    Event PointerClick;
    Event BeginDrag;
    Event Drag;
    Event EndDrag;

    static void describe(TypeInfo<EventTrigger>& t);

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

private:
    Event* EventFor(PointerEventType type);
    bool TakesDrag() const;
};

} // namespace sudsy
