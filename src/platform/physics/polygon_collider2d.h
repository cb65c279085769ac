#pragma once

#include <vector>

#include "platform/physics/collider2d.h"

namespace sudsy {

// A closed outline of `points` ([[x, y], ...], at least 3, in either winding, edges that do not cross); concave
// outlines are cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    static void describe(TypeInfo<PolygonCollider2D>& t);

    const std::vector<glm::vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<glm::vec2> points);

    bool MakeShapes(const Affine2& toBody, ShapeList& shapes) const override;
    std::string DataProblem() const override;

private:
    std::vector<glm::vec2> m_points;
};

} // namespace sudsy
