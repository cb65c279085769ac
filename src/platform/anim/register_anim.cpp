/*
 * Adds both animation components to the registry under string names and links ParticleSystem to
 * its base, Renderer.
 */
#include "platform/anim/register_anim.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_anim(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.inherit<ParticleSystem, Renderer>(registry.add<ParticleSystem>("ParticleSystem"));
}

} // namespace sudsy
