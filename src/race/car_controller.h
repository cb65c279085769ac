#pragma once

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Drives the bike it sits on: the rear wheel through `motorWheel`'s motor (negative speeds drive forward), a speed
// limit, a tilt torque while a pedal is held, the hop, the rider's flip in the air, the engine pitch, wheel dust and
// exhaust smoke. Powers are raised by the stored upgrades ("speed", "rotation", "brakePower") when it wakes.
class CarController : public Component {
public:
    static void describe(TypeInfo<CarController>& t);

    Ref<GameObject> centerOfMass;
    Ref<WheelJoint2D> motorWheel;
    float groundDistance = 2.1f;
    float motorPower = 1400.0f;
    float brakePower = -14.0f;
    float decelerationSpeed = 0.3f;
    float maxSpeed = 14.0f;
    float RotateForce = 140.0f;
    Ref<AudioSource> EngineSoundS;
    bool isMobile = false;
    Ref<ParticleSystem> wheelParticle;
    Ref<GameObject> particlePosition;
    bool useSmoke = false;
    Ref<ParticleSystem> smoke;
    float smokeTargetSpeed = 17.0f;
    float cameraDistance = 15.0f;
    float Multiplyer = 3.0f;
    float minP = 1.0f;
    float maxP = 2.4f;

    // Signed speed, refreshed after every frame: negative while a backward input is held.
    float speed = 0.0f;
    // From the ground ray, refreshed at the end of every frame.
    bool isGrounded = false;
    // +1 accelerate, -1 brake or reverse, 0 released.
    float HoriTemp = 0.0f;
    float powerTemp = 0.0f;
    JointMotor2D motorBack;
    bool isFliping = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void Acceleration();
    void Brake();
    void GasBrakeRelease();
    void Jump();
    void Reload();
    void EngineSoundMin();
    void EngineSoundEditor();

    // The height of the body above what the ground ray hit; a ray that hits nothing leaves the bike airborne.
    void UpdateGrounded();
    Rigidbody2D* Body() const { return m_body.get(); }

private:
    Routine GroundRay();
    Routine flipBack();
    bool WheelsOnGround() const;
    void SetDust(bool on);
    void PitchTowards(float input, float dt);

    Ref<Rigidbody2D> m_body;
    Ref<Animator> m_driverAnimator;
};

} // namespace sudsy
