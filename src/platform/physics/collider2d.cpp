/*
 * Holds the settings the 2D colliders share and enters them in the current physics service on
 * enable, removing them on disable or destroy. The setters rebuild nothing: they store a value and
 * mark the shape as changed.
 */
#include "platform/physics/collider2d.h"

#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void Collider2D::describe(TypeInfo<Collider2D>& t) {
    t.field("offset", &Collider2D::m_offset)
        .field("isTrigger", &Collider2D::m_isTrigger, false)
        .field("friction", &Collider2D::m_friction, 0.4f)
        .field("bounciness", &Collider2D::m_bounciness, 0.0f);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (PhysicsChecks::FiniteOr(*this, "offset", offset)) {
        m_offset = offset;
        MarkShapeChanged();
    }
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    // Setting the same value again must not cost a rebuild.
    if (isTrigger != m_isTrigger) {
        m_isTrigger = isTrigger;
        MarkShapeChanged();
    }
}

void Collider2D::SetFriction(float friction) {
    if (PhysicsChecks::FiniteOr(*this, "friction", friction)) {
        // A negative value is stored as 0 and not refused. The finite check has to come first, as
        // std::max(NaN, 0) returns the NaN.
        m_friction = std::max(friction, 0.0f);
        MarkShapeChanged();
    }
}

void Collider2D::SetBounciness(float bounciness) {
    if (PhysicsChecks::FiniteOr(*this, "bounciness", bounciness)) {
        // There is no upper limit: 1.5 is stored as it is.
        m_bounciness = std::max(bounciness, 0.0f);
        MarkShapeChanged();
    }
}

std::vector<glm::vec2> Collider2D::MapPoints(const std::vector<glm::vec2>& points, const Affine2& toBody,
                                             bool closed) const {
    std::vector<glm::vec2> mapped;
    mapped.reserve(points.size());
    for (glm::vec2 p : points) {
        // The offset is in the object's units, so it is added before the map: point (1, 0) with
        // offset (1, 0) at scale 2 lands on (4, 0), not (3, 0).
        mapped.push_back(toBody.Apply(p + m_offset));
    }
    // Welding follows the mapping because scale changes the distances between points. The result
    // can be shorter than the input, so callers must count it again.
    return PolygonGeometry::WeldPoints(mapped, PolygonGeometry::kWeld, closed);
}

const std::string& Collider2D::Tag() const {
    return GetGameObject().Tag();
}
bool Collider2D::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

void Collider2D::OnEnable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Add(*this);
    }
}

void Collider2D::OnDisable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Remove(*this);
    }
}

void Collider2D::OnDestroy() {
    OnDisable();
}

} // namespace sudsy
