#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the runtime's own component types.
void register_platform(TypeRegistry& registry);
} // namespace sudsy
