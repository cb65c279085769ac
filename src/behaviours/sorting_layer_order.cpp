/*
 * Names the sorting layer of a particle system on the same object, once at start; without such a
 * component nothing happens.
 */
#include "behaviours/sorting_layer_order.h"

#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void SortingLayerOrder::Start() {
    if (ParticleSystem* particles = GetGameObject().GetComponent<ParticleSystem>()) {
        particles->sortingLayerName = "Particle";
    }
}

} // namespace sudsy
