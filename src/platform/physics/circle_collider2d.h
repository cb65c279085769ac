#pragma once

#include "platform/physics/collider2d.h"

namespace sudsy {

// A circle of `radius` (default 0.5) around the offset; it grows with the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    static void describe(TypeInfo<CircleCollider2D>& t);

    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    bool MakeShapes(const Affine2& toBody, ShapeList& shapes) const override;
    std::string DataProblem() const override;

private:
    float m_radius = 0.5f;
};

} // namespace sudsy
