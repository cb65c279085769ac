/*
 * Builds the Box2D shapes for an authored outline, in the space of the body. MakeShapes checks the
 * stored points, maps them, and then passes Box2D either the whole outline or the triangles that
 * PolygonGeometry cuts from it. SetPoints stores its points unchecked, so MakeShapes has to run
 * the check itself.
 */
#include "platform/physics/polygon_collider2d.h"

#include <box2d/b2_polygon_shape.h>

#include "platform/physics/physics_checks.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {
namespace {

constexpr float kMinArea2 = 1e-5f;

} // namespace

void PolygonCollider2D::describe(TypeInfo<PolygonCollider2D>& t) {
    t.field("points", &PolygonCollider2D::m_points);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    m_points = std::move(points);
    MarkShapeChanged();
}

std::string PolygonCollider2D::DataProblem() const {
    if (!PhysicsChecks::Finite(m_points)) {
        return "a point is not a finite number";
    }
    const std::string problem = PolygonGeometry::Problem(m_points);
    return problem.empty() ? problem : "the outline is not a simple polygon: " + problem;
}

bool PolygonCollider2D::MakeShapes(const Affine2& toBody, ShapeList& shapes) const {
    if (const std::string problem = DataProblem(); !problem.empty()) {
        PhysicsChecks::Refuse(*this, "points", "no shape: " + problem);
        return false;
    }
    const std::vector<glm::vec2> mapped = MapPoints(m_points, toBody, true);
    // Points that pass DataProblem can still collapse under the transform: a unit square has a
    // doubled area of 2, but scaled by 0.001 both ways only 0.000002, and is refused.
    if (mapped.size() < 3 || std::abs(PolygonGeometry::SignedArea2(mapped)) < kMinArea2) {
        PhysicsChecks::Refuse(*this, "scale", "no shape: the outline is too small or scaled to nothing");
        return false;
    }
    auto add = [&shapes](const b2Vec2* points, int count) {
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(points, count);
        shapes.push_back(std::move(shape));
    };
    // A Box2D polygon must be convex and within the vertex limit, so a convex outline with too
    // many points is cut into triangles as well.
    if (mapped.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) && PolygonGeometry::IsConvex(mapped)) {
        std::vector<b2Vec2> points;
        for (glm::vec2 p : mapped) {
            points.emplace_back(p.x, p.y);
        }
        add(points.data(), static_cast<int>(points.size()));
        return true;
    }
    for (const auto& triangle : PolygonGeometry::Triangulate(mapped)) {
        const glm::vec2 e1 = triangle[1] - triangle[0];
        const glm::vec2 e2 = triangle[2] - triangle[0];
        // The triangles come counter-clockwise, so the area needs no abs. Slivers are skipped
        // because Box2D would weld their close corners and be left with too few.
        if (e1.x * e2.y - e1.y * e2.x < kMinArea2 || glm::length(e1) < PolygonGeometry::kWeld ||
            glm::length(e2) < PolygonGeometry::kWeld ||
            glm::length(triangle[2] - triangle[1]) < PolygonGeometry::kWeld) {
            continue;
        }
        const b2Vec2 points[3] = {
            {triangle[0].x, triangle[0].y}, {triangle[1].x, triangle[1].y}, {triangle[2].x, triangle[2].y}};
        add(points, 3);
    }
    return !shapes.empty();
}

} // namespace sudsy
