/*
 * Keeps a wheel joint's settings and passes them to the Box2D joint while one exists. The physics
 * service, which the component joins on enable and leaves on disable, is handed the joint for
 * release when the connected body or anchor changes. Motor and spring changes go straight to the
 * live joint through ApplyMotor and ApplySpring; while m_joint is null they are just stored.
 */
#include "platform/physics/wheel_joint2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

// Binds the fields directly to the members, so a value set this way does not pass through the
// setters' checks. ApplyMotor and ApplySpring therefore check again.
void WheelJoint2D::describe(TypeInfo<WheelJoint2D>& t) {
    t.field("connectedBody", &WheelJoint2D::m_connectedBody)
        .field("anchor", &WheelJoint2D::m_anchor)
        .field("connectedAnchor", &WheelJoint2D::m_connectedAnchor)
        .field("autoConfigureConnectedAnchor", &WheelJoint2D::m_autoConfigureConnectedAnchor, true)
        .field("suspensionAngle", &WheelJoint2D::m_suspensionAngle, 90.0f)
        .field("suspensionFrequency", &WheelJoint2D::m_frequency, 2.0f)
        .field("suspensionDampingRatio", &WheelJoint2D::m_dampingRatio, 0.7f)
        .field("useMotor", &WheelJoint2D::m_useMotor, false)
        .field("motorSpeed", &WheelJoint2D::m_motorSpeed, 0.0f)
        .field("maxMotorTorque", &WheelJoint2D::m_maxMotorTorque, 10000.0f)
        .method("SetUseMotor", &WheelJoint2D::SetUseMotor)
        .method("SetMotorSpeed", &WheelJoint2D::SetMotorSpeed);
}

Rigidbody2D* WheelJoint2D::ConnectedBody() const {
    return m_connectedBody.get();
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connectedBody = body;
    if (PhysicsService* physics = PhysicsService::Current()) {
        // The body is part of how the joint was built, so the old joint is given up instead of
        // being adjusted.
        physics->ReleaseJoint(*this);
    }
}

void WheelJoint2D::SetAnchor(glm::vec2 anchor) {
    if (!PhysicsChecks::FiniteOr(*this, "anchor", anchor)) {
        return;
    }
    m_anchor = anchor;
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->ReleaseJoint(*this);
    }
}

void WheelJoint2D::SetUseMotor(bool useMotor) {
    m_useMotor = useMotor;
    ApplyMotor();
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    // Both numbers are checked before either is stored, so a refused torque leaves the old speed
    // in place too.
    if (!PhysicsChecks::FiniteOr(*this, "motorSpeed", motor.motorSpeed) ||
        !PhysicsChecks::FiniteOr(*this, "maxMotorTorque", motor.maxMotorTorque)) {
        return;
    }
    m_motorSpeed = motor.motorSpeed;
    m_maxMotorTorque = std::max(motor.maxMotorTorque, 0.0f);
    m_useMotor = true;
    ApplyMotor();
}

// Unlike SetMotor, this leaves the motor switched on or off as it was.
void WheelJoint2D::SetMotorSpeed(float degreesPerSecond) {
    if (PhysicsChecks::FiniteOr(*this, "motorSpeed", degreesPerSecond)) {
        m_motorSpeed = degreesPerSecond;
        ApplyMotor();
    }
}

void WheelJoint2D::SetSuspensionFrequency(float hertz) {
    if (PhysicsChecks::PositiveOr(*this, "suspensionFrequency", hertz)) {
        m_frequency = hertz;
        ApplySpring();
    }
}

void WheelJoint2D::SetSuspensionDampingRatio(float ratio) {
    if (PhysicsChecks::FiniteOr(*this, "suspensionDampingRatio", ratio)) {
        // A negative ratio is accepted as 0, a spring without damping, whereas a frequency has to
        // pass the check for being positive.
        m_dampingRatio = std::max(ratio, 0.0f);
        ApplySpring();
    }
}

void WheelJoint2D::ApplyMotor() {
    if (m_joint == nullptr) {
        return;
    }
    m_joint->EnableMotor(m_useMotor);
    // Box2D takes radians per second: 360 degrees per second becomes about 6.28. A speed that is
    // not finite counts as 0.
    m_joint->SetMotorSpeed(glm::radians(PhysicsChecks::Finite(m_motorSpeed) ? m_motorSpeed : 0.0f));
    m_joint->SetMaxMotorTorque(PhysicsChecks::Finite(m_maxMotorTorque) ? std::max(m_maxMotorTorque, 0.0f) : 0.0f);
    // Box2D does not simulate sleeping bodies, so both are woken for the new motor settings to
    // take effect.
    m_joint->GetBodyA()->SetAwake(true);
    m_joint->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::ApplySpring() {
    if (m_joint == nullptr) {
        return;
    }
    const float frequency = PhysicsChecks::Finite(m_frequency) && m_frequency > 0.0f ? m_frequency : 2.0f;
    const float ratio = PhysicsChecks::Finite(m_dampingRatio) ? std::max(m_dampingRatio, 0.0f) : 0.7f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Box2D wants stiffness and damping, which depend on the masses of both bodies at the time of
    // the call. Two dynamic bodies of mass 1 have an effective mass of 0.5, so 2 Hz and a ratio of
    // 0.7 give a stiffness of about 79 and a damping of about 8.8.
    b2LinearStiffness(stiffness, damping, frequency, ratio, m_joint->GetBodyA(), m_joint->GetBodyB());
    m_joint->SetStiffness(stiffness);
    m_joint->SetDamping(damping);
}

float WheelJoint2D::JointSpeed() const {
    return m_joint != nullptr ? glm::degrees(m_joint->GetJointAngularSpeed()) : 0.0f;
}

// Also 0 while no joint is made, so a result of 0 alone does not show that the wheel is at its
// starting point; IsMade tells the two apart.
float WheelJoint2D::JointTranslation() const {
    return m_joint != nullptr ? m_joint->GetJointTranslation() : 0.0f;
}

void WheelJoint2D::OnEnable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Add(*this);
    }
}

void WheelJoint2D::OnDisable() {
    if (PhysicsService* physics = PhysicsService::Current()) {
        physics->Remove(*this);
    }
}

void WheelJoint2D::OnDestroy() {
    OnDisable();
}

} // namespace sudsy
