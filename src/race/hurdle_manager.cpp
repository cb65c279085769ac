/*
 * Drops stones on a timer and breaks hurdles apart piece by piece, with coroutines doing the
 * waiting. Start publishes the instance through which other race code asks for a burst. One
 * particle system serves the bursts and is moved to each place in turn.
 */
#include "race/hurdle_manager.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace sudsy {

Ref<HurdleManager> HurdleManager::Instance;

void HurdleManager::describe(TypeInfo<HurdleManager>& t) {
    t.field("stone", &HurdleManager::stone)
        .field("BurstParticles", &HurdleManager::BurstParticles)
        .field("buringParent", &HurdleManager::buringParent)
        .method("CreateStones", &HurdleManager::CreateStones)
        .method("burst", &HurdleManager::burst)
        .method("StartBurning", &HurdleManager::StartBurning)
        .method("EnableBurning", &HurdleManager::EnableBurning);
}

void HurdleManager::Start() {
    Instance = this;
    // The time scale is global and the level manager sets it to 0 for a pause or a finished race,
    // so the scene begins by putting it back to 1.
    Time::SetTimeScale(1.0f);
    // The first stone comes after 1 s, then at 4 s, 7 s and so on.
    InvokeRepeating("CreateStones", 1.0f, 3.0f);
}

void HurdleManager::CreateStones() {
    if (!stone) {
        return;
    }
    GameObject* copy = Instantiate(*stone, glm::vec3(660.5f, 5.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (copy != nullptr) {
        // Switching the copy on lets the template itself stay inactive in the scene.
        copy->SetActive(true);
        StartCoroutine(DestroyLater(copy));
    }
}

Routine HurdleManager::DestroyLater(Ref<GameObject> object) {
    co_await WaitForSeconds{3.0f};
    // The stone may have been destroyed during the wait, so the reference is tested again.
    if (object) {
        Destroy(object.get());
    }
}

Routine HurdleManager::burst(GameObject* obj) {
    if (obj == nullptr) {
        co_return;
    }
    const Ref<GameObject> hurdle(obj);
    // The hurdle is tested again on every turn because it can be destroyed during a wait. Pieces
    // are switched off, not removed, so the indices stay valid; five pieces take 2 s.
    for (int i = 0; hurdle && i < hurdle->GetTransform().ChildCount(); ++i) {
        GameObject& piece = hurdle->GetTransform().GetChild(i)->GetGameObject();
        if (BurstParticles) {
            BurstParticles->GetTransform().SetPosition(piece.GetTransform().Position());
            BurstParticles->Play();
        }
        piece.SetActive(false);
        co_await WaitForSeconds{0.4f};
    }
}

void HurdleManager::StartBurning(GameObject* obj) {
    StartCoroutine(burst(obj));
}

void HurdleManager::EnableBurning() {
    if (!buringParent || !BurstParticles) {
        return;
    }
    Transform& spots = buringParent->GetTransform();
    Transform& effects = BurstParticles->GetTransform();
    for (int i = 0; i < spots.ChildCount(); ++i) {
        effects.SetPosition(spots.GetChild(i)->Position());
        // There may be more spots than effect children; the extra spots have none to switch on.
        if (i < effects.ChildCount()) {
            effects.GetChild(i)->GetGameObject().SetActive(true);
        }
    }
}

} // namespace sudsy
