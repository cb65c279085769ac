#include "platform/physics/edge_collider2d.h"

#include <algorithm>

#include <box2d/b2_chain_shape.h>

#include "platform/physics/physics_checks.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {
void EdgeCollider2D::describe(TypeInfo<EdgeCollider2D>& t) {
    t.field("points", &EdgeCollider2D::m_points);
}

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    m_points = std::move(points);
    MarkShapeChanged();
}

std::string EdgeCollider2D::DataProblem() const {
    if (!PhysicsChecks::Finite(m_points)) {
        return "a point is not a finite number";
    }
    return m_points.size() < 2 ? "an edge needs at least 2 points" : std::string();
}

bool EdgeCollider2D::MakeShapes(const Affine2& toBody, ShapeList& shapes) const {
    if (const std::string problem = DataProblem(); !problem.empty()) {
        PhysicsChecks::Refuse(*this, "points", "no shape: " + problem);
        return false;
    }
    const std::vector<glm::vec2> mapped = MapPoints(m_points, toBody, false);
    if (mapped.size() < 2) {
        PhysicsChecks::Refuse(*this, "scale", "no shape: the points lie on one another");
        return false;
    }
    // A Box2D chain is solid from one side only (its right-hand side); the same chain run backwards makes it
    // solid from both, still smooth at every joint.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<b2Vec2> points;
        points.reserve(mapped.size());
        for (glm::vec2 p : mapped) {
            points.emplace_back(p.x, p.y);
        }
        if (pass == 1) {
            std::reverse(points.begin(), points.end());
        }
        // Ghost points beyond the ends continue the first and last segments.
        const b2Vec2 before = points[0] + (points[0] - points[1]);
        const b2Vec2 after = points.back() + (points.back() - points[points.size() - 2]);
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateChain(points.data(), static_cast<int>(points.size()), before, after);
        shapes.push_back(std::move(chain));
    }
    return true;
}

} // namespace sudsy
