/*
 * Keeps a body's authored settings and passes them on to its Box2D body while there is one.
 * Setters check the value first and leave the old one in place when it is refused. Getters read
 * the live Box2D body if it exists and otherwise fall back on the stored field or the transform.
 * Calls that must act on the body, such as forces and velocities, go through Body(), which can
 * build it early. Angles are in degrees here and in radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_service.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {
namespace {} // namespace

void Rigidbody2D::describe(TypeInfo<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::m_bodyType, RigidbodyType2D::Dynamic)
        .field("mass", &Rigidbody2D::m_mass, 1.0f)
        .field("gravityScale", &Rigidbody2D::m_gravityScale, 1.0f)
        .field("drag", &Rigidbody2D::m_drag, 0.0f)
        .field("angularDrag", &Rigidbody2D::m_angularDrag, 0.05f)
        .field("centerOfMass", &Rigidbody2D::m_centerOfMass)
        .field("simulated", &Rigidbody2D::m_simulated, true)
        .field("freezeRotation", &Rigidbody2D::m_freezeRotation, false)
        .field("velocity", &Rigidbody2D::m_velocity)
        .field("angularVelocity", &Rigidbody2D::m_angularVelocity, 0.0f)
        .method("SetSimulated", &Rigidbody2D::SetSimulated)
        .method("WakeUp", &Rigidbody2D::WakeUp);
}

// Builds the body on first need, so a force given before the next step is not lost. It can still
// return nullptr, with a negative m_slot or no running physics, so callers must test the result.
// The const getters read m_body directly and never build.
b2Body* Rigidbody2D::Body() {
    if (m_body == nullptr && m_slot >= 0) {
        if (PhysicsService* physics = PhysicsService::Current()) {
            physics->BuildBody(*this);
        }
    }
    return m_body;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_bodyType = type;
    if (m_body != nullptr) {
        m_body->SetType(static_cast<b2BodyType>(PhysicsService::ToB2Type(type)));
        // Box2D works out the mass again from the fixtures when the type changes, which discards
        // the mass set on this component.
        m_massChanged = true;
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (PhysicsChecks::PositiveOr(*this, "mass", mass)) {
        m_mass = mass;
        m_massChanged = true;
        // Applied at once, so that impulses later in the same frame already work against the new
        // mass. Without a body the stored value and the flag are enough.
        if (PhysicsService* physics = PhysicsService::Current(); physics != nullptr && m_body != nullptr) {
            physics->ApplyMass(*this);
        }
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (PhysicsChecks::FiniteOr(*this, "gravityScale", scale)) {
        m_gravityScale = scale;
        if (m_body != nullptr) {
            m_body->SetGravityScale(scale);
        }
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (PhysicsChecks::FiniteOr(*this, "drag", drag)) {
        // Negative drag is stored as 0, since negative damping would speed the body up.
        m_drag = std::max(drag, 0.0f);
        if (m_body != nullptr) {
            m_body->SetLinearDamping(m_drag);
        }
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (PhysicsChecks::FiniteOr(*this, "angularDrag", drag)) {
        m_angularDrag = std::max(drag, 0.0f);
        if (m_body != nullptr) {
            m_body->SetAngularDamping(m_angularDrag);
        }
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    if (m_body != nullptr && m_body->IsEnabled() != simulated) {
        // Box2D refuses this inside a step; the game never runs inside one (callbacks come after it).
        m_body->SetEnabled(simulated);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body != nullptr) {
        m_body->SetFixedRotation(freeze);
        // Box2D also resets the mass data when fixed rotation changes, so the component's mass has
        // to be applied again.
        m_massChanged = true;
    }
}

glm::vec2 Rigidbody2D::CenterOfMass() const {
    // A centre that was set wins even over the body's own. With neither a set centre nor a body,
    // the result is (0, 0).
    if (m_centerOfMass.set || m_body == nullptr) {
        return m_centerOfMass.value;
    }
    return FromB2(m_body->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(glm::vec2 local) {
    if (PhysicsChecks::FiniteOr(*this, "centerOfMass", local)) {
        m_centerOfMass = {local, true};
        m_massChanged = true;
        if (PhysicsService* physics = PhysicsService::Current(); physics != nullptr && m_body != nullptr) {
            physics->ApplyMass(*this);
        }
    }
}

void Rigidbody2D::ResetCenterOfMass() {
    m_centerOfMass = {};
    // Only flagged here: until the mass is next applied, CenterOfMass() still reads the previous
    // centre from the Box2D body.
    m_massChanged = true;
}

glm::vec2 Rigidbody2D::WorldCenterOfMass() const {
    if (m_body != nullptr) {
        return FromB2(m_body->GetWorldCenter());
    }
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(CenterOfMass(), 0.0f)));
}

// Box2D gives the inertia about the body's origin; taking off mass times squared distance moves it
// to the centre of mass. With mass 2, centre (3, 0) and 20 about the origin, the result is 20 - 2
// * 9 = 2.
float Rigidbody2D::Inertia() const {
    return m_body != nullptr
               ? m_body->GetInertia() - m_body->GetMass() * b2Dot(m_body->GetLocalCenter(), m_body->GetLocalCenter())
               : 0.0f;
}

glm::vec2 Rigidbody2D::Velocity() const {
    return m_body != nullptr ? FromB2(m_body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!PhysicsChecks::FiniteOr(*this, "velocity", velocity)) {
        return;
    }
    // Stored before Body() is called, because that call may build the body from this component.
    m_velocity = velocity;
    if (b2Body* body = Body()) {
        body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    return m_body != nullptr ? glm::degrees(m_body->GetAngularVelocity()) : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!PhysicsChecks::FiniteOr(*this, "angularVelocity", degreesPerSecond)) {
        return;
    }
    m_angularVelocity = degreesPerSecond;
    if (b2Body* body = Body()) {
        body->SetAngularVelocity(glm::radians(degreesPerSecond));
    }
}

// Without a body the force is dropped, not kept for later. On a dynamic body of mass 2, an impulse
// of 10 adds 5 units per second at once, while a force of 10 adds 10 * 0.02 / 2 = 0.1 over one
// step. The `true` wakes a sleeping body, which would otherwise ignore the call.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!PhysicsChecks::FiniteOr(*this, "force", force)) {
        return;
    }
    if (b2Body* body = Body()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyLinearImpulseToCenter(ToB2(force), true);
        } else {
            body->ApplyForceToCenter(ToB2(force), true);
        }
    }
}

// Away from the centre of mass this also turns the body: a force of (0, 10) applied 2 units to the
// right of the centre gives a torque of 20.
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!PhysicsChecks::FiniteOr(*this, "force", force) || !PhysicsChecks::FiniteOr(*this, "force point", worldPoint)) {
        return;
    }
    if (b2Body* body = Body()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
        } else {
            body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
        }
    }
}

// The torque is not converted from degrees. An angular impulse of 4 on an inertia of 2 adds 2
// radians per second, which AngularVelocity() reports as about 114.6 degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!PhysicsChecks::FiniteOr(*this, "torque", torque)) {
        return;
    }
    if (b2Body* body = Body()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyAngularImpulse(torque, true);
        } else {
            body->ApplyTorque(torque, true);
        }
    }
}

glm::vec2 Rigidbody2D::Position() const {
    return m_body != nullptr ? FromB2(m_body->GetPosition()) : glm::vec2(GetTransform().Position());
}

// Box2D does not wrap its angle, so a body that has turned one and a half times can report 540.
float Rigidbody2D::Rotation() const {
    return m_body != nullptr ? glm::degrees(m_body->GetAngle()) : PhysicsService::ZAngle(GetTransform());
}

// Only queues the move: Position() does not change here, and a later call replaces a target still
// waiting. Rotation has its own flag, so either can be queued without the other.
void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (PhysicsChecks::FiniteOr(*this, "MovePosition", position)) {
        m_moveQueued = true;
        m_moveTarget = position;
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (PhysicsChecks::FiniteOr(*this, "MoveRotation", degrees)) {
        m_rotateQueued = true;
        m_rotateTarget = degrees;
    }
}

// False without a body, and unlike WakeUp() this does not build one.
bool Rigidbody2D::IsAwake() const {
    return m_body != nullptr && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = Body()) {
        body->SetAwake(true);
    }
}

void Rigidbody2D::OnEnable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Add(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Remove(*this);
    }
}

// The service holds plain pointers to its bodies, so this one must be taken out before the
// component goes.
void Rigidbody2D::OnDestroy() {
    OnDisable();
}

} // namespace sudsy
