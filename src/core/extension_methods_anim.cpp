// Animators and the reward particle of ExtensionMethods.
#include "core/extension_methods.h"
#include "core/extension_methods_support.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"

namespace sudsy {

using extension_detail::Live;
using extension_detail::Need;

// The component check comes first, so an object without an animator keeps its active state as
// well. Otherwise Visible is applied before the state starts, and the animator is switched on even
// when Visible is false.
void ExtensionMethods::Play(GameObject* obj, const std::string& StateName, bool Visible) {
    Animator* animator = Need<Animator>("Play", obj, "Animator");
    if (!animator) {
        return;
    }
    obj->SetActive(Visible);
    animator->SetEnabled(true);
    animator->Play(StateName, 0, 0.0f);
}

void ExtensionMethods::EnableAnimation(GameObject* obj, bool mode) {
    if (Animator* animator = Need<Animator>("EnableAnimation", obj, "Animator")) {
        animator->SetEnabled(mode);
    }
}

// Empty references are skipped without a log entry; the rest go through the single-object
// overload, which logs an inert object or a missing animator.
void ExtensionMethods::EnableAnimation(const std::vector<Ref<GameObject>>& obj, bool mode) {
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            EnableAnimation(object, mode);
        }
    }
}

void ExtensionMethods::PlayRewardParticle(GameObject* obj) {
    if (!Live("PlayRewardParticle", obj)) {
        return;
    }
    // The lookup goes by name on each call, so renaming the scene object turns the effect into a
    // debug message.
    GameObject* reward = GameObject::Find("Reward Particle");
    ParticleSystem* particles = reward ? reward->GetComponent<ParticleSystem>() : nullptr;
    if (!particles) {
        Log::Debug("ExtensionMethods.PlayRewardParticle: no \"Reward Particle\" with a particle system; nothing done");
        return;
    }
    reward->GetTransform().SetPosition(obj->GetTransform().Position());
    particles->Play();
}

} // namespace sudsy
