#pragma once

#include <vector>

#include "platform/physics/collider2d.h"

namespace sudsy {

// An open line through `points` ([[x, y], ...], at least 2): a track surface. Solid from both sides, and smooth
// where its segments meet, so a wheel rolls over the joints without catching.
class EdgeCollider2D : public Collider2D {
public:
    static void describe(TypeInfo<EdgeCollider2D>& t);

    const std::vector<glm::vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<glm::vec2> points);

    bool MakeShapes(const Affine2& toBody, ShapeList& shapes) const override;
    std::string DataProblem() const override;

private:
    std::vector<glm::vec2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace sudsy
