/*
 * Exposes the two settings as scene fields and, in Awake, hands them to Physics2D. A gravity that
 * is not finite is logged and leaves the current one in force; queriesHitTriggers is still
 * applied.
 */
#include "platform/physics/physics2d_settings.h"

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_checks.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void Physics2DSettings::describe(TypeInfo<Physics2DSettings>& t) {
    t.field("gravity", &Physics2DSettings::m_gravity)
        .field("queriesHitTriggers", &Physics2DSettings::m_queriesHitTriggers, true);
}

void Physics2DSettings::Awake() {
    if (PhysicsChecks::FiniteOr(*this, "gravity", m_gravity)) {
        Physics2D::SetGravity(m_gravity);
    }
    Physics2D::SetQueriesHitTriggers(m_queriesHitTriggers);
}

} // namespace sudsy
