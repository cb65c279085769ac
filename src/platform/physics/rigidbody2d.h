#pragma once

#include <glm/glm.hpp>

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

class b2Body;

namespace sudsy {

template <class T> class TypeInfo;

// A 2D rigid body on its object: the colliders on that object and below it (down to another Rigidbody2D) move
// with it. Units: world units, seconds, degrees counter-clockwise; velocities in units per second and degrees per
// second; forces in mass * units / s².
//
// Configured fields: bodyType ("Dynamic", "Kinematic", "Static"), mass (1; the colliders' shapes spread it),
// gravityScale (1), drag (linear damping, 0), angularDrag (0.05), centerOfMass ([x, y] in the object's space; by
// default the colliders' centre), simulated (true; false takes it out of the world: no movement, no contacts),
// freezeRotation, velocity and angularVelocity (the start values).
//
// A simulated dynamic or kinematic body moves its object after every physics step (no interpolation: the object
// shows the pose of the last step). A transform moved by the game moves the body before the next step (a jump, not
// a push). Bad numbers (NaN, infinite, a mass of 0 or less) are refused with a log line naming the object.
class Rigidbody2D : public Component {
public:
    static void describe(TypeInfo<Rigidbody2D>& t);

    RigidbodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // In the object's space: the one set, or the colliders' centre.
    glm::vec2 CenterOfMass() const;
    void SetCenterOfMass(glm::vec2 local);
    // Back to the colliders' centre.
    void ResetCenterOfMass();
    glm::vec2 WorldCenterOfMass() const;
    // Rotational inertia about the centre of mass, mass * units².
    float Inertia() const;

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Force: acts through the next physics step only (call it every step for a lasting push). Impulse: at once.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose: world position of its object and its angle in degrees.
    glm::vec2 Position() const;
    float Rotation() const;
    // A kinematic body travels there in the next step (touching what lies on the way); others jump there.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;
    // The Box2D body, made now if the body is in the world but not built yet; nullptr when it is not in the world.
    b2Body* Body();
    b2Body* BuiltBody() const { return m_body; }

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    CenterOfMass2D m_centerOfMass;
    bool m_simulated = true;
    bool m_freezeRotation = false;
    glm::vec2 m_velocity{0.0f};
    float m_angularVelocity = 0.0f;

    // Kept by the physics service.
    int m_slot = -1;
    b2Body* m_body = nullptr;
    bool m_massChanged = true;
    // The pose last written to or read from the transform; a different one means the game moved the object.
    glm::vec2 m_syncedPosition{0.0f};
    float m_syncedAngle = 0.0f;
    bool m_moveQueued = false;
    glm::vec2 m_moveTarget{0.0f};
    bool m_rotateQueued = false;
    float m_rotateTarget = 0.0f;
};

} // namespace sudsy
