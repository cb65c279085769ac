#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the render layer's components (Camera, Renderer, SpriteRenderer).
void register_render(TypeRegistry& registry);
} // namespace sudsy
