/*
 * Keeps a set of particle systems alive across scene loads, hidden until they are played. Waking
 * hides the systems, marks the object as persistent and then checks for an earlier copy; playing
 * turns the systems on again.
 */
#include "behaviours/flower_particle.h"

#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"

namespace sudsy {

void FlowerParticle::describe(TypeInfo<FlowerParticle>& t) {
    t.field("FlowerP", &FlowerParticle::FlowerP)
        .method("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle)
        .doc("Activates and plays every system of FlowerP.")
        .findsTag("Respawn",
                  "the flower holders kept across scene loads: with two there already, a new one destroys itself",
                  false)
        .about("A flower burst that survives scene loads. Its object carries the tag \"Respawn\": when a reloaded "
               "scene brings a second one along, that copy removes itself as it wakes.");
}

void FlowerParticle::Awake() {
    for (const Ref<ParticleSystem>& particle : FlowerP) {
        if (ParticleSystem* system = particle.get()) {
            system->GetGameObject().SetActive(false);
        }
    }
    DontDestroyOnLoad(&GetGameObject());
    // The search also finds this object, which carries the tag itself, so one result means it is
    // alone and two mean an earlier holder is still there.
    if (GameObject::FindGameObjectsWithTag("Respawn").size() >= 2) {
        Destroy(&GetGameObject());
    }
}

void FlowerParticle::PlayFlowerParticle() {
    for (const Ref<ParticleSystem>& particle : FlowerP) {
        if (ParticleSystem* system = particle.get()) {
            // Awake switched these objects off, so each has to be active again before its system
            // plays.
            system->GetGameObject().SetActive(true);
            system->Play();
        }
    }
}

} // namespace sudsy
