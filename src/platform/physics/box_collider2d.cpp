/*
 * Builds the Box2D polygon of a rectangle in the frame of its body. SetSize only stores the size
 * and marks the shape as changed; MakeShapes later maps the four corners and appends one polygon
 * to the caller's list. It checks size and offset again, since the size field is registered by
 * member and can hold a value SetSize would refuse.
 */
#include "platform/physics/box_collider2d.h"

#include <box2d/b2_polygon_shape.h>

#include "platform/physics/physics_checks.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void BoxCollider2D::describe(TypeInfo<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::m_size);
}

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (PhysicsChecks::PositiveOr(*this, "size", size)) {
        m_size = size;
        MarkShapeChanged();
    }
}

std::string BoxCollider2D::DataProblem() const {
    return PhysicsChecks::Finite(m_size) && m_size.x > 0.0f && m_size.y > 0.0f ? std::string()
                                                                               : "the size must be above 0";
}

bool BoxCollider2D::MakeShapes(const Affine2& toBody, ShapeList& shapes) const {
    if (!PhysicsChecks::PositiveOr(*this, "size", m_size) || !PhysicsChecks::FiniteOr(*this, "offset", Offset())) {
        return false;
    }
    const glm::vec2 h = m_size * 0.5f;
    const glm::vec2 corners[4] = {Offset() + glm::vec2(-h.x, -h.y), Offset() + glm::vec2(h.x, -h.y),
                                  Offset() + glm::vec2(h.x, h.y), Offset() + glm::vec2(-h.x, h.y)};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = toBody.Apply(corners[i]);
        points[i].Set(p.x, p.y);
    }
    // A box scaled to nothing (scale 0 on an axis) has no shape.
    const glm::vec2 e1 = toBody.m * glm::vec2(m_size.x, 0.0f);
    const glm::vec2 e2 = toBody.m * glm::vec2(0.0f, m_size.y);
    // The cross product is the mapped area: a 2 x 3 box at x scale 0.5 gives e1 = (1, 0), e2 = (0,
    // 3) and 3. A mirrored box gives a negative product, hence the absolute value.
    if (std::abs(e1.x * e2.y - e1.y * e2.x) < 1e-6f) {
        PhysicsChecks::Refuse(*this, "scale", "no shape: its object is scaled to nothing");
        return false;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    // Set builds the convex hull itself, so corners whose order a mirror has reversed still work.
    shape->Set(points, 4);
    shapes.push_back(std::move(shape));
    return true;
}

} // namespace sudsy
