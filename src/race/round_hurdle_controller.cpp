/*
 * Picks a reaction to the player from the name of the object it sits on, so renaming that object
 * changes or ends its behaviour. The names exclude one another, so at most one branch acts on a
 * contact. The gate finishes its work in a coroutine, and the burning hurdle hands its own to the
 * hurdle manager.
 */
#include "race/round_hurdle_controller.h"

#include "platform/physics/box_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "race/hurdle_manager.h"

namespace sudsy {

void RoundHurdleController::describe(TypeInfo<RoundHurdleController>&) {}

Routine RoundHurdleController::SwitchParentOff() {
    co_await WaitForSeconds{0.5f};
    // The parent is looked up after the wait, and a gate without a parent or a polygon collider
    // there changes nothing.
    if (Transform* parent = GetTransform().Parent()) {
        if (auto* polygon = parent->GetGameObject().GetComponent<PolygonCollider2D>()) {
            polygon->SetEnabled(false);
        }
    }
}

void RoundHurdleController::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || !other->CompareTag("Player")) {
        return;
    }
    const std::string& name = GetGameObject().Name();
    if (name == "Trigger") {
        Transform* parent = GetTransform().Parent();
        if (parent != nullptr && parent->ChildCount() > 0) {
            if (auto* polygon = parent->GetChild(0)->GetGameObject().GetComponent<PolygonCollider2D>()) {
                polygon->SetEnabled(true);
            }
        }
        StartCoroutine(SwitchParentOff());
    }
    if (name == "BurningHurdles") {
        if (HurdleManager::Instance) {
            // The burst walks through this object's children, so the pieces must sit directly
            // under it.
            HurdleManager::Instance->StartBurning(&GetGameObject());
        }
        if (auto* box = GetGameObject().GetComponent<BoxCollider2D>()) {
            // With the box off, the bike cannot start a second burst through it while the first is
            // still running.
            box->SetEnabled(false);
        }
    }
    if (name == "spring") {
        // The object right above the touching collider carries the bike's body.
        Transform* above = other->GetTransform().Parent();
        // A collider without a parent, or whose parent has no body, gets no push, but the spring
        // is removed all the same.
        if (above != nullptr) {
            if (auto* body = above->GetGameObject().GetComponent<Rigidbody2D>()) {
                body->AddForce({800.0f, 6000.0f});
            }
        }
        // Stays the last step, as nothing after it uses the object or the name reference taken
        // from it.
        Destroy(&GetGameObject());
    }
}

} // namespace sudsy
