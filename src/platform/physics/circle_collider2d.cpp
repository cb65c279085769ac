/*
 * Builds the Box2D circle of a collider in the frame of its body. SetRadius stores a checked
 * radius and marks the shape as changed; MakeShapes checks it again, scales it, and appends one
 * circle to the caller's list.
 */
#include "platform/physics/circle_collider2d.h"

#include <box2d/b2_circle_shape.h>

#include "platform/physics/physics_checks.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void CircleCollider2D::describe(TypeInfo<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::m_radius, 0.5f);
}

void CircleCollider2D::SetRadius(float radius) {
    if (PhysicsChecks::PositiveOr(*this, "radius", radius)) {
        m_radius = radius;
        MarkShapeChanged();
    }
}

std::string CircleCollider2D::DataProblem() const {
    return PhysicsChecks::Finite(m_radius) && m_radius > 0.0f ? std::string() : "the radius must be above 0";
}

bool CircleCollider2D::MakeShapes(const Affine2& toBody, ShapeList& shapes) const {
    if (!PhysicsChecks::PositiveOr(*this, "radius", m_radius) || !PhysicsChecks::FiniteOr(*this, "offset", Offset())) {
        return false;
    }
    const float radius = m_radius * toBody.MaxScale();
    // A radius of 0.5 at scales 2 and 3 becomes 1.5. With scales 0 and 3 it is still 1.5, so a
    // circle is refused here only when both axes shrink to almost nothing.
    if (!(radius > 1e-4f)) {
        PhysicsChecks::Refuse(*this, "scale", "no shape: its object is scaled to nothing");
        return false;
    }
    auto shape = std::make_unique<b2CircleShape>();
    const glm::vec2 centre = toBody.Apply(Offset());
    shape->m_p.Set(centre.x, centre.y);
    shape->m_radius = radius;
    shapes.push_back(std::move(shape));
    return true;
}

} // namespace sudsy
