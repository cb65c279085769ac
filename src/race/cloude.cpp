/*
 * Sends a tagged cloud that enters the trigger back to the left, so that the same clouds can drift
 * past again.
 */
#include "race/cloude.h"

#include "platform/physics/collider2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void cloude::describe(TypeInfo<cloude>&) {}

void cloude::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || !other->CompareTag("cloud")) {
        return;
    }
    Transform& cloud = other->GetTransform();
    const glm::vec3 at = cloud.Position();
    // Only x changes: with the trigger at x 30, a cloud at height 4 goes to x 20 and stays at
    // height 4.
    cloud.SetPosition({GetTransform().Position().x - 10.0f, at.y, at.z});
}

} // namespace sudsy
