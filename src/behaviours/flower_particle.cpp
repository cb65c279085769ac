#include "behaviours/flower_particle.h"

#include "platform/anim/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"

namespace sudsy {

void FlowerParticle::describe(TypeInfo<FlowerParticle>& t) {
    t.field("FlowerP", &FlowerParticle::FlowerP)
        .method("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle)
        .findsTag("Respawn",
                  "the flower holders kept across scene loads: with two there already, a new one destroys itself",
                  false);
}

void FlowerParticle::Awake() {
    for (const Ref<ParticleSystem>& particle : FlowerP) {
        if (ParticleSystem* system = particle.get()) {
            system->GetGameObject().SetActive(false);
        }
    }
    DontDestroyOnLoad(&GetGameObject());
    if (GameObject::FindGameObjectsWithTag("Respawn").size() >= 2) {
        Destroy(&GetGameObject());
    }
}

void FlowerParticle::PlayFlowerParticle() {
    for (const Ref<ParticleSystem>& particle : FlowerP) {
        if (ParticleSystem* system = particle.get()) {
            system->GetGameObject().SetActive(true);
            system->Play();
        }
    }
}

} // namespace sudsy
