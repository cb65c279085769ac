/*
 * Turns physics contact callbacks into one flag: touching ground sets it, leaving ground clears
 * it, and other colliders are ignored.
 */
#include "race/wheels.h"

#include "platform/physics/physics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

Ref<Wheels> Wheels::Instance;

void Wheels::describe(TypeInfo<Wheels>& t) {
    t.field("canJump", &Wheels::canJump, false);
}

void Wheels::Start() {
    Instance = this;
}

void Wheels::OnCollisionEnter2D(const Collision2D& collision) {
    OnCollisionStay2D(collision);
}

void Wheels::OnCollisionStay2D(const Collision2D& collision) {
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag("Ground")) {
        canJump = true;
    }
}

void Wheels::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag("Ground")) {
        // Leaving one ground collider clears the flag even if another still touches; the next stay
        // callback for that one sets it again.
        canJump = false;
    }
}

} // namespace sudsy
