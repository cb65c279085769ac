#pragma once

#include "platform/physics/collider.h"

namespace sudsy {

// A 3D box of `size` (default 1 x 1 x 1) around `center`, in its object's space (its scale applies; turns are
// ignored: the box stays upright in the world). When two boxes begin to overlap and at least one is a trigger
// (`isTrigger`), the components of both objects get OnTriggerEnter with the other box, after the physics step.
class BoxCollider : public Collider {
public:
    static void describe(TypeInfo<BoxCollider>& t);

    glm::vec3 Center() const { return m_center; }
    void SetCenter(glm::vec3 center) { m_center = center; }
    glm::vec3 Size() const { return m_size; }
    void SetSize(glm::vec3 size);

    bool WorldBounds(Bounds& bounds) const override;

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

} // namespace sudsy
