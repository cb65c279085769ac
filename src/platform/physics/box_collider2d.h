#pragma once

#include "platform/physics/collider2d.h"

namespace sudsy {

// A rectangle of `size` (width, height; default 1 x 1) around the offset, turned with its object.
class BoxCollider2D : public Collider2D {
public:
    static void describe(TypeInfo<BoxCollider2D>& t);

    glm::vec2 Size() const { return m_size; }
    void SetSize(glm::vec2 size);

    bool MakeShapes(const Affine2& toBody, ShapeList& shapes) const override;
    std::string DataProblem() const override;

private:
    glm::vec2 m_size{1.0f, 1.0f};
};

} // namespace sudsy
