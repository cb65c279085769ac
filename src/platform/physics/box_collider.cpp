/*
 * Maps a 3D box from its object's space to an upright world box for overlap tests. The fields are
 * registered by member and not through SetSize, so WorldBounds checks the result itself before it
 * fills `bounds`.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/physics/physics_checks.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    t.field("center", &BoxCollider::m_center).field("size", &BoxCollider::m_size);
}

void BoxCollider::SetSize(glm::vec3 size) {
    if (PhysicsChecks::PositiveOr(*this, "size", glm::vec2(size)) && PhysicsChecks::PositiveOr(*this, "size", size.z)) {
        m_size = size;
    }
}

bool BoxCollider::WorldBounds(Bounds& bounds) const {
    // The absolute value lets a mirrored object keep its box: size 2 at scale -3 gives a half size
    // of 3, not -3.
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    const glm::vec3 half = m_size * scale * 0.5f;
    const glm::vec3 centre = GetTransform().TransformPoint(m_center);
    // Negated comparisons also catch NaN, which fails each of them; infinity passes them, so the
    // sums are tested too.
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f) || !std::isfinite(half.x + half.y + half.z) ||
        !std::isfinite(centre.x + centre.y + centre.z)) {
        PhysicsChecks::Refuse(*this, "size", "no box: its size (with its scale) must be finite and above 0");
        return false;
    }
    bounds = {centre - half, centre + half};
    return true;
}

} // namespace sudsy
