#pragma once

#include <glm/glm.hpp>

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/component.h"

class b2WheelJoint;

namespace sudsy {

template <class T> class TypeInfo;

// Holds a wheel (`connectedBody`) to the Rigidbody2D on its own object: the wheel turns freely about its anchor and
// rides on a spring along the suspension axis; a motor may drive it.
//
// Configured fields: connectedBody (the wheel's Rigidbody2D), anchor (on this body, its object's space),
// connectedAnchor (on the wheel; with autoConfigureConnectedAnchor, true by default, the wheel's point under
// `anchor` when the joint is made), suspensionAngle (degrees, in this body's space; 90 is straight up and down),
// suspensionFrequency (Hz, 2; above 0) and suspensionDampingRatio (0.7), useMotor (false), motorSpeed (degrees per
// second, counter-clockwise positive: on a bike facing right a negative speed drives it forward) and maxMotorTorque
// (10000). A joint without a connected body, or whose bodies are not in the world, does nothing (logged once).
class WheelJoint2D : public Component {
public:
    static void describe(TypeInfo<WheelJoint2D>& t);

    Rigidbody2D* ConnectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    glm::vec2 Anchor() const { return m_anchor; }
    // The joint is made again with the new anchor before the next step.
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 ConnectedAnchor() const { return m_connectedAnchor; }

    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool useMotor);
    // Speed and maximum torque together; setting a motor switches it on.
    JointMotor2D Motor() const { return {m_motorSpeed, m_maxMotorTorque}; }
    void SetMotor(const JointMotor2D& motor);
    float MotorSpeed() const { return m_motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);

    float SuspensionFrequency() const { return m_frequency; }
    void SetSuspensionFrequency(float hertz);
    float SuspensionDampingRatio() const { return m_dampingRatio; }
    void SetSuspensionDampingRatio(float ratio);

    // The wheel's turning speed relative to this body, degrees per second; 0 while the joint is not made.
    float JointSpeed() const;
    // How far the wheel sits along the axis from where it started, world units.
    float JointTranslation() const;
    bool IsMade() const { return m_joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;
    void ApplyMotor();
    void ApplySpring();

    Ref<Rigidbody2D> m_connectedBody;
    glm::vec2 m_anchor{0.0f};
    glm::vec2 m_connectedAnchor{0.0f};
    bool m_autoConfigureConnectedAnchor = true;
    float m_suspensionAngle = 90.0f;
    float m_frequency = 2.0f;
    float m_dampingRatio = 0.7f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorTorque = 10000.0f;

    int m_slot = -1;
    b2WheelJoint* m_joint = nullptr;
};

} // namespace sudsy
