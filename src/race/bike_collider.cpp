/*
 * Turns trigger contacts of the bike into race events. Enter and exit keep a count of touching
 * colliders per object in m_touching, and only a count rising from 0 gets as far as the tag
 * checks.
 */
#include "race/bike_collider.h"

#include "core/pref_keys.h"
#include "platform/physics/collider2d.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_service.h"
#include "race/level_manager.h"

namespace sudsy {

void BikeCollider::describe(TypeInfo<BikeCollider>&) {}

void BikeCollider::Start() {
    m_totalCoins = GameObject::Find("TotalCoins");
    // The time scale is global, so the race starts at 1 whatever value was left there.
    Time::SetTimeScale(1.0f);
}

namespace {

std::uint64_t KeyOf(const GameObject& object) {
    const ObjectHandle handle = object.Handle();
    // Index in the high half, generation in the low: index 2, generation 5 gives
    // 0x0000000200000005.
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

} // namespace

void BikeCollider::OnTriggerExit2D(Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    auto it = m_touching.find(KeyOf(other->GetGameObject()));
    // An exit without a counted enter is ignored. With two colliders touching, the first exit
    // leaves 1 and the second erases the entry.
    if (it != m_touching.end() && --it->second <= 0) {
        m_touching.erase(it);
    }
}

void BikeCollider::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    GameObject& object = other->GetGameObject();
    const std::uint64_t key = KeyOf(object);
    // A new key starts at 0, so the first collider goes on and the second, seeing 1, returns.
    if (m_touching[key]++ > 0) {
        return;
    }
    LevelManager* level = LevelManager::Instance.get();
    if (object.CompareTag("coin")) {
        // Unlike m_touching, this set is not cleared on exit, so a coin met again is not counted
        // again.
        if (m_counted.insert(key).second) {
            Engine* engine = Engine::Current();
            TweenService* tweens = engine != nullptr ? engine->GetService<TweenService>() : nullptr;
            if (tweens != nullptr && m_totalCoins) {
                tweens->MoveTo(&object, m_totalCoins->GetTransform().Position(), {.time = 4.0f});
            }
            if (level != nullptr) {
                level->UpdateCoins();
            }
        }
    }
    if (object.CompareTag("flag") && level != nullptr) {
        level->LevelComplete();
    }
    if (object.CompareTag("DeadHurdle") && level != nullptr) {
        level->GameOver();
    }
    if (object.CompareTag("signal")) {
        Transform& post = object.GetTransform();
        if (post.ChildCount() > 0) {
            post.GetChild(0)->GetGameObject().SetActive(false);
        }
        if (post.ChildCount() > 1) {
            post.GetChild(1)->GetGameObject().SetActive(true);
        }
        const glm::vec3 at = post.Position();
        // Overwrites the stored position, so the post reached last is the checkpoint.
        Prefs::SetFloat(PrefKeys::kCheckpointX, at.x);
        Prefs::SetFloat(PrefKeys::kCheckpointY, at.y);
        Prefs::SetFloat(PrefKeys::kCheckpointZ, at.z);
    }
}

} // namespace sudsy
