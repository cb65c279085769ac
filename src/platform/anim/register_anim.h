#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the animation layer's components (Animator, ParticleSystem). ParticleSystem is a Renderer: the render
// layer must be registered first.
void register_anim(TypeRegistry& registry);
} // namespace sudsy
