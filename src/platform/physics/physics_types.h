#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Dynamic bodies move under forces and gravity; kinematic ones only by their velocity or by being moved; static
// ones never move by themselves. Written in scene files as "Dynamic", "Kinematic", "Static" (or 0, 1, 2).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a continuous force (or torque) for the next physics step only, in mass * units / s²; it is gone after
// that step. Impulse: a change of momentum at once, in mass * units / s.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A joint motor: target speed in degrees per second (counter-clockwise positive) and the most torque it may use.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// A centre of mass in the body's local space, or none (the colliders' own centre).
struct CenterOfMass2D {
    glm::vec2 value{0.0f};
    bool set = false;
};

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    // Points away from the other collider, towards the one that receives the callback.
    glm::vec2 normal{0.0f};
};

// What a collision callback receives: the other side of the contact and where it touches.
struct Collision2D {
    // The receiving side's collider and the other one.
    Collider2D* otherCollider = nullptr;
    Collider2D* collider = nullptr;
    // The other collider's body (nullptr for a collider without one) and its object.
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the other body relative to the receiving one, units per second, when the contact began.
    glm::vec2 relativeVelocity{0.0f};
    std::vector<ContactPoint2D> contacts;
};

// The result of a ray cast. Empty (no collider, point (0, 0)) when nothing was hit. The pointers are valid for the
// frame in which the ray was cast.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    // Units from the origin, and the same as a fraction of the ray's length.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace sudsy
