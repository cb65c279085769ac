/*
 * Puts a 3D collider into the trigger volumes of the current physics service while it is enabled,
 * and takes it out on disable or destroy. Without a current service both do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_service.h"
#include "platform/physics/trigger_volumes.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("isTrigger", &Collider::m_isTrigger, false);
}

const std::string& Collider::Tag() const {
    return GetGameObject().Tag();
}
bool Collider::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

void Collider::OnEnable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Volumes().Add(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Volumes().Remove(*this);
    }
}

void Collider::OnDestroy() {
    // The volumes were handed this object by reference, so it has to leave them before it is gone.
    OnDisable();
}

} // namespace sudsy
