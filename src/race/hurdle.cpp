/*
 * Pushes the hurdle's own physics body when a player collider enters its trigger.
 */
#include "race/hurdle.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void Hurdle::describe(TypeInfo<Hurdle>& t) {
    t.needs("Rigidbody2D");
}

void Hurdle::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || !other->CompareTag("Player")) {
        return;
    }
    if (auto* body = GetGameObject().GetComponent<Rigidbody2D>()) {
        // Each entry pushes again, so a bike with two tagged colliders can give (400, 120) in all.
        body->AddForce({200.0f, 60.0f});
    }
}

} // namespace sudsy
