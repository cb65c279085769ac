/*
 * Static access to the current physics service for game code. Each call looks the service up anew
 * and passes its arguments on; without one, getters and raycasts return defaults and setters do
 * nothing.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/physics_service.h"

namespace sudsy {

glm::vec2 Physics2D::Gravity() {
    PhysicsService* physics = PhysicsService::Current();
    return physics != nullptr ? physics->Gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::SetGravity(glm::vec2 gravity) {
    // A value set without a service is not remembered: after setting (0, -5), Gravity still
    // returns (0, -9.81).
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->SetGravity(gravity);
    }
}

bool Physics2D::QueriesHitTriggers() {
    PhysicsService* physics = PhysicsService::Current();
    // Without a service the answer is true.
    return physics == nullptr || physics->QueriesHitTriggers();
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->SetQueriesHitTriggers(hit);
    }
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    PhysicsService* physics = PhysicsService::Current();
    if (physics == nullptr) {
        return {};
    }
    auto hits = physics->Raycast(origin, direction, distance, layerMask, false);
    // A miss gives a default RaycastHit2D, so the caller has to test the result; front() on an
    // empty list would be undefined.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    PhysicsService* physics = PhysicsService::Current();
    return physics != nullptr ? physics->Raycast(origin, direction, distance, layerMask, true)
                              : std::vector<RaycastHit2D>{};
}

} // namespace sudsy
