#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the pointer-driven components: EventTrigger and the widgets (Selectable, Button, Slider, Toggle,
// Scrollbar, ScrollRect).
void register_input(TypeRegistry& registry);
} // namespace sudsy
