/*
 * Each component type is added to the registry under a fixed name, and the button, slider, toggle
 * and scrollbar are linked to Selectable as their base. Selectable is added ahead of those links,
 * while EventTrigger and ScrollRect get none.
 */
#include "platform/input/register_input.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace sudsy {

void register_input(TypeRegistry& registry) {
    registry.add<EventTrigger>("EventTrigger");
    registry.add<Selectable>("Selectable");
    registry.inherit<Button, Selectable>(registry.add<Button>("Button"));
    registry.inherit<Slider, Selectable>(registry.add<Slider>("Slider"));
    registry.inherit<Toggle, Selectable>(registry.add<Toggle>("Toggle"));
    registry.inherit<Scrollbar, Selectable>(registry.add<Scrollbar>("Scrollbar"));
    registry.add<ScrollRect>("ScrollRect");
}

} // namespace sudsy
