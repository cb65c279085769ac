#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the 2D physics components, the 3D trigger box and the objects' "layer" key.
void register_physics(TypeRegistry& registry);
} // namespace sudsy
