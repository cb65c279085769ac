/*
 * Drives a bike from two inputs, the keyboard axis and the HoriTemp value that the button methods
 * set. Each physics step turns them into a wheel motor speed, a torque on the body, animation,
 * dust and engine pitch. The ground test runs at the end of each frame and the signed speed is
 * taken in LateUpdate, so FixedUpdate works with the latest values those two left behind. Awake
 * must add the upgrades before Start copies the motor power.
 */
#include "race/car_controller.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "race/selection/upgrade_levels.h"
#include "race/wheels.h"

namespace sudsy {
namespace {

float Lerp(float a, float b, float t) {
    // The clamp keeps a long time step from overshooting: with t above 1 the result is b.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float Axis() {
    return Input::GetAxis("Horizontal");
}

} // namespace

void CarController::describe(TypeInfo<CarController>& t) {
    t.field("centerOfMass", &CarController::centerOfMass)
        .field("motorWheel", &CarController::motorWheel)
        .field("groundDistance", &CarController::groundDistance, 2.1f)
        .field("motorPower", &CarController::motorPower, 1400.0f)
        .field("brakePower", &CarController::brakePower, -14.0f)
        .field("decelerationSpeed", &CarController::decelerationSpeed, 0.3f)
        .field("maxSpeed", &CarController::maxSpeed, 14.0f)
        .field("RotateForce", &CarController::RotateForce, 140.0f)
        .field("EngineSoundS", &CarController::EngineSoundS)
        .field("isMobile", &CarController::isMobile, false)
        .field("wheelParticle", &CarController::wheelParticle)
        .field("particlePosition", &CarController::particlePosition)
        .field("useSmoke", &CarController::useSmoke, false)
        .field("smoke", &CarController::smoke)
        .field("smokeTargetSpeed", &CarController::smokeTargetSpeed, 17.0f)
        .field("cameraDistance", &CarController::cameraDistance, 15.0f)
        .field("Multiplyer", &CarController::Multiplyer, 3.0f)
        .field("minP", &CarController::minP, 1.0f)
        .field("maxP", &CarController::maxP, 2.4f)
        .method("Acceleration", &CarController::Acceleration)
        .method("Brake", &CarController::Brake)
        .method("GasBrakeRelease", &CarController::GasBrakeRelease)
        .method("Jump", &CarController::Jump)
        .method("Reload", &CarController::Reload)
        .method("EngineSoundMin", &CarController::EngineSoundMin)
        .method("EngineSoundEditor", &CarController::EngineSoundEditor)
        .method("flipBack", &CarController::flipBack)
        .needs("Rigidbody2D");
}

void CarController::Awake() {
    m_body = GetGameObject().GetComponent<Rigidbody2D>();
    if (Camera* camera = Camera::Main()) {
        Transform& t = camera->GetTransform();
        t.SetPosition({t.Position().x, t.Position().y, -cameraDistance});
    }
    motorPower += static_cast<float>(kSpeedLevels.Stored());
    RotateForce += static_cast<float>(kRotationLevels.Stored());
    // brakePower is negative, so a higher level is subtracted to make it stronger: -14 with a
    // stored 3 becomes -17.
    brakePower -= static_cast<float>(kBrakeLevels.Stored());
}

void CarController::Start() {
    if (GetTransform().ChildCount() > 0) {
        m_driverAnimator = GetTransform().GetChild(0)->GetGameObject().GetComponent<Animator>();
    }
    if (m_body && centerOfMass) {
        m_body->SetCenterOfMass(glm::vec2(centerOfMass->GetTransform().LocalPosition()));
    }
    if (motorWheel) {
        // Starting from the joint's own motor keeps its other settings when FixedUpdate changes
        // the speed and sets it back.
        motorBack = motorWheel->Motor();
    }
    StartCoroutine(GroundRay());
    EngineSoundS = GetGameObject().GetComponent<AudioSource>();
    // FixedUpdate rewrites motorPower each step, so the full value, upgrades included, is kept
    // here.
    powerTemp = motorPower;
    SetDust(false);
    if (smoke) {
        smoke->SetEmission(false);
    }
}

// Separate from isGrounded: this one, kept by Wheels, decides jumps and flips, while the ray
// decides motor and dust.
bool CarController::WheelsOnGround() const {
    return Wheels::Instance && Wheels::Instance->canJump;
}

void CarController::SetDust(bool on) {
    if (wheelParticle) {
        wheelParticle->SetEmission(on);
    }
}

void CarController::UpdateGrounded() {
    const glm::vec2 at(GetTransform().Position());
    // Straight down from the object's position. With groundDistance 2.1 and the bike at height 5,
    // ground at 3 counts (2.0 away) and ground at 2.8 does not (2.2 away).
    const RaycastHit2D hit = Physics2D::Raycast(at, {0.0f, -1.0f}, 1000.0f);
    // A ray that meets nothing (off the end of the track) would read its hit point as (0, 0); that is no ground.
    isGrounded = hit && std::abs(hit.point.y - at.y) < groundDistance;
}

Routine CarController::GroundRay() {
    for (;;) {
        // The wait hands control back on every round; without it the endless loop would never
        // return.
        co_await WaitForEndOfFrame{};
        UpdateGrounded();
    }
}

Routine CarController::flipBack() {
    co_await WaitForSeconds{2.0f};
    if (m_driverAnimator) {
        m_driverAnimator->Play("flipBack");
    }
}

void CarController::PitchTowards(float input, float dt) {
    if (EngineSoundS) {
        // With Multiplyer 3, minP 1 and maxP 2.4, full gas gives 3, clamped to 2.4; no input and
        // braking both give 1. The pitch then covers 5 * dt of the gap per call, a tenth at dt
        // 0.02.
        const float target = std::clamp(input * Multiplyer, minP, maxP);
        EngineSoundS->SetPitch(Lerp(EngineSoundS->Pitch(), target, 5.0f * dt));
    }
}

void CarController::FixedUpdate() {
    const float dt = Time::DeltaTime();
    if (Input::GetKeyDown(Key::Space)) {
        Jump();
    }
    const float axis = Axis();
    // Forward wins when the inputs disagree: axis -1 with HoriTemp 1 drives forward.
    const bool forward = axis > 0.0f || HoriTemp > 0.0f;
    const bool backward = !forward && (axis < 0.0f || HoriTemp < 0.0f);
    if (WheelsOnGround()) {
        // Only gas with the wheels on the ground ends a flip, so one stretch in the air plays it
        // at most once.
        if (HoriTemp > 0.0f) {
            isFliping = false;
        }
    } else if (m_body && m_body->Rotation() > 40.0f && !isFliping) {
        if (m_driverAnimator) {
            m_driverAnimator->Play("flip");
        }
        // Started by name, so the string has to match the one registered in describe.
        StartCoroutine("flipBack");
        isFliping = true;
    }
    // speed is negative while reverse is held, so this limit cuts forward drive; the backward
    // branch has its own check against -maxSpeed.
    motorPower = speed > maxSpeed ? 0.0f : powerTemp;
    if (forward) {
        if (isGrounded) {
            // Forward is a negative motor speed. From rest with motorPower 1400 and dt 0.02 the
            // step is 0.028 of the way, to -39.2. Off the ground the motor keeps its last speed.
            motorBack.motorSpeed = Lerp(motorBack.motorSpeed, -motorPower, 1.4f * dt);
        }
        const bool dust = isGrounded && speed < 4.3f;
        if (dust && wheelParticle && particlePosition) {
            wheelParticle->GetTransform().SetPosition(particlePosition->GetTransform().Position());
        }
        SetDust(dust);
    } else if (backward) {
        if (isGrounded) {
            const float target = speed < -maxSpeed ? 0.0f : motorPower;
            const float rate = speed < -maxSpeed ? 3.0f : 1.4f;
            motorBack.motorSpeed = Lerp(motorBack.motorSpeed, target, rate * dt);
        }
    } else if (isGrounded) {
        // Coasting eases towards 0 rather than stopping: at 0.3 and dt 0.02 the motor loses 0.6
        // percent of its speed per step.
        motorBack.motorSpeed = Lerp(motorBack.motorSpeed, 0.0f, decelerationSpeed * dt);
    }
    if (motorWheel) {
        motorWheel->SetMotor(motorBack);
    }
    // Not tied to isGrounded, so gas and brake also turn the bike in the air.
    if (m_body && (forward || backward)) {
        m_body->AddTorque(forward ? RotateForce : -RotateForce);
    }
    PitchTowards(HoriTemp, dt);
    // With isMobile the button methods own HoriTemp. Otherwise the axis replaces it at the end of
    // each step, so the pitch above uses the value from the step before.
    if (!isMobile) {
        HoriTemp = axis;
    }
    if (useSmoke && smoke) {
        smoke->SetEmission((Axis() > 0.0f || HoriTemp > 0.0f) && speed < smokeTargetSpeed);
    }
}

void CarController::LateUpdate() {
    if (!m_body) {
        return;
    }
    speed = glm::length(m_body->Velocity());
    // The velocity's length has no sign, so the input supplies it: rolling forward at 10 with the
    // brake held reads as -10.
    if (Axis() < 0.0f || HoriTemp < 0.0f) {
        speed = -speed;
    }
}

void CarController::Acceleration() {
    // Stays set until another button method changes it, so a single call at press time is enough
    // when isMobile is on.
    HoriTemp = 1.0f;
    if (m_driverAnimator) {
        m_driverAnimator->Play("Driving");
    }
}

void CarController::Brake() {
    HoriTemp = -1.0f;
    SetDust(false);
}

void CarController::GasBrakeRelease() {
    HoriTemp = 0.0f;
    SetDust(false);
}

void CarController::Jump() {
    // Needs wheel contact, so a jump cannot be repeated in the air.
    if (WheelsOnGround() && m_body) {
        m_body->AddForce({50.0f, 900.0f});
    }
}

void CarController::Reload() {
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void CarController::EngineSoundMin() {
    if (EngineSoundS && EngineSoundS->Pitch() > minP) {
        // Falls by 1.4 per second of game time, so it has to be called every frame to have that
        // effect.
        EngineSoundS->SetPitch(EngineSoundS->Pitch() - 1.4f * Time::DeltaTime());
    }
}

void CarController::EngineSoundEditor() {
    // The same easing as in FixedUpdate, but fed by the axis instead of HoriTemp.
    PitchTowards(Axis(), Time::DeltaTime());
}

} // namespace sudsy
