/*
 * Tests the bike's driving rules on a small rig of a chassis and two wheels. Some tests let the
 * physics run and look at the motion that comes out; others write the controller's inputs
 * (HoriTemp, speed, isGrounded) by hand and call FixedUpdate once, so that a single rule can be
 * checked to the number. The rig is built inactive: stored upgrades, the rider, the audio source
 * and the particle systems have to be in place before Go wakes it. The hop and flip tests also
 * share the state in Wheels::Instance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "race/car_controller.h"
#include "race/wheels.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// A bike on a long flat "Ground" line at y 0: a 2-unit chassis on two wheels, the rear one driven.
struct BikeRig {
    test::TestWorld w;
    GameObject* bike = nullptr;
    CarController* car = nullptr;
    WheelJoint2D* rear = nullptr;
    Rigidbody2D* body = nullptr;

    // groundY lowers the line to give the bike time in the air; withGround = false leaves nothing
    // below it at all.
    explicit BikeRig(float groundY = 0.0f, bool withGround = true) {
        if (withGround) {
            GameObject* ground = w.Create("Ground");
            ground->SetTag("Ground");
            ground->AddComponent<EdgeCollider2D>()->SetPoints({{-100.0f, groundY}, {400.0f, groundY}});
        }
        bike = w.Create("Bike");
        // Kept inactive while it is put together, so that the controller wakes in Go with its
        // fields, and any values the test has stored, already set.
        bike->SetActive(false);
        bike->SetLayer(2);
        bike->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        body = bike->AddComponent<Rigidbody2D>();
        body->SetMass(2.0f);
        bike->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.4f});
        for (float dx : {-0.8f, 0.8f}) {
            GameObject* wheel = w.Create(dx < 0 ? "Rear" : "Front");
            wheel->SetLayer(2);
            // The chassis is at y 1 and the joint anchors 0.55 below it, which is exactly the
            // wheel centres' 0.45. With a radius of 0.4 the tyres start 0.05 above a ground at 0.
            wheel->GetTransform().SetLocalPosition({dx, 0.45f, 0.0f});
            wheel->AddComponent<Rigidbody2D>()->SetMass(0.5f);
            auto* tyre = wheel->AddComponent<CircleCollider2D>();
            tyre->SetRadius(0.4f);
            tyre->SetFriction(1.0f);
            // The driven wheel carries the Wheels component, so canJump tells about the rear
            // wheel's contact.
            if (dx < 0) {
                wheel->AddComponent<Wheels>();
            }
            auto* joint = bike->AddComponent<WheelJoint2D>();
            joint->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
            joint->SetAnchor({dx, -0.55f});
            if (dx < 0) {
                joint->SetMotor({0.0f, 60.0f});
                rear = joint;
            }
        }
        car = bike->AddComponent<CarController>();
        car->motorWheel = rear;
        car->isMobile = true;
        // The default tilt is tuned for the race bikes; this light rig needs a softer one.
        car->RotateForce = 2.0f;
    }
    // Wakes the bike and runs 0.1 s of physics. Whatever the controller reads on waking must be
    // set before this call.
    void Go() {
        bike->SetActive(true);
        w.Step(5, 0.02);
    }
};

TEST(CarControllerTest, UpgradesRaiseThePowersWhenItWakes) {
    BikeRig rig;
    // Replaces the rig's softer 2.0, so that the stored 10 gives 150.
    rig.car->RotateForce = 140.0f;
    Prefs::SetInt(PrefKeys::kSpeed, 200);
    Prefs::SetInt(PrefKeys::kRotation, 10);
    Prefs::SetInt(PrefKeys::kBrakePower, 3);
    rig.Go();
    // The base power is 1400, as the motor cases below also use, plus the stored 200.
    EXPECT_FLOAT_EQ(rig.car->motorPower, 1600.0f);
    EXPECT_FLOAT_EQ(rig.car->powerTemp, 1600.0f);
    EXPECT_FLOAT_EQ(rig.car->RotateForce, 150.0f);
    EXPECT_FLOAT_EQ(rig.car->brakePower, -17.0f);
}

// Each step moves the motor speed a fraction of the way to a target: new = old + (target - old) *
// rate * dt. Negative speeds drive forward. From 0 towards -1400 at rate 1.4 one step gives -39.2;
// winding down from 500 at rate 3 gives 470; a released pedal at rate 0.3 takes -1000 to -994.
TEST(CarControllerTest, TheMotorHeadsForItsTargetByTheRules) {
    struct Case {
        const char* name;
        float input;
        float speed;
        bool grounded;
        float motorBefore;
        float expected;
    };
    // The expected values hold for a fixed step of this length.
    constexpr float dt = 0.02f;
    const Case cases[] = {
        {"forward on the ground", 1.0f, 5.0f, true, 0.0f, -1400.0f * 1.4f * dt},
        {"forward over the limit heads for 0", 1.0f, 14.5f, true, -1000.0f, -1000.0f * (1.0f - 1.4f * dt)},
        {"forward in the air keeps the motor", 1.0f, 5.0f, false, -700.0f, -700.0f},
        {"backward", -1.0f, -3.0f, true, 0.0f, 1400.0f * 1.4f * dt},
        {"reversing past the limit winds down", -1.0f, -15.0f, true, 500.0f, 500.0f * (1.0f - 3.0f * dt)},
        {"released", 0.0f, 3.0f, true, -1000.0f, -1000.0f * (1.0f - 0.3f * dt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BikeRig rig;
        rig.Go();
        // From here the world is not stepped again: the fields are set by hand and one direct
        // FixedUpdate acts on exactly these values.
        rig.car->StopAllCoroutines();
        rig.car->HoriTemp = c.input;
        rig.car->speed = c.speed;
        rig.car->isGrounded = c.grounded;
        rig.car->motorBack.motorSpeed = c.motorBefore;
        rig.car->FixedUpdate();
        EXPECT_NEAR(rig.car->motorBack.motorSpeed, c.expected, 0.01f);
        // The result must reach the joint as well, since motorBack is the controller's own copy of
        // the motor.
        EXPECT_NEAR(rig.rear->MotorSpeed(), c.expected, 0.01f);
    }
}

TEST(CarControllerTest, DrivingForwardMovesTheBikeRightWithinTheSpeedLimit) {
    BikeRig rig;
    rig.Go();
    rig.car->maxSpeed = 6.0f;
    rig.car->Acceleration();
    rig.w.Advance(8.0);
    EXPECT_GT(rig.bike->GetTransform().Position().x, 20.0f);
    EXPECT_TRUE(rig.car->isGrounded);
    // Over the limit the motor heads for 0 gradually instead of cutting out, so the speed may
    // overshoot a little.
    EXPECT_LT(rig.car->speed, 6.0f + 1.5f) << "the motor lets go over the limit";
    // A chassis lying flat on the ground would have its centre at 0.2, half its height.
    EXPECT_GT(rig.bike->GetTransform().Position().y, 0.4f) << "still on its wheels";
}

TEST(CarControllerTest, APedalTiltsTheBikeOnTheGroundAndInTheAir) {
    BikeRig rig(0.0f, false);
    rig.Go();
    // With no ground and no gravity, the pedal's turning force is what moves the bike.
    rig.body->SetGravityScale(0.0f);
    rig.car->isGrounded = false;
    rig.car->HoriTemp = 1.0f;
    rig.w.Step(10, 0.02);
    EXPECT_GT(rig.body->AngularVelocity(), 1.0f) << "nose up";
    rig.car->HoriTemp = -1.0f;
    // Three times as many steps as before, because the nose-up spin has to be undone first.
    rig.w.Step(30, 0.02);
    EXPECT_LT(rig.body->AngularVelocity(), -1.0f) << "nose down";
}

TEST(CarControllerTest, TheHopNeedsTheWheelOnTheGround) {
    BikeRig rig;
    rig.Go();
    // 0.8 s for the bike to drop onto its wheels and settle.
    rig.w.Step(40, 0.02);
    ASSERT_TRUE(Wheels::Instance && Wheels::Instance->canJump);
    rig.car->Jump();
    rig.w.Step(1, 0.02);
    // 900 * 0.02 / 3 = 6 units/s, so 5 leaves room for gravity and the joints.
    EXPECT_GT(rig.body->Velocity().y, 5.0f) << "900 for one step on 2 + 1 units of mass";
    rig.w.Step(10, 0.02);
    ASSERT_FALSE(Wheels::Instance->canJump) << "in the air";
    const float vy = rig.body->Velocity().y;
    rig.car->Jump();
    rig.w.Step(1, 0.02);
    // Gravity alone lowers the upward speed, while another hop would add several units to it.
    EXPECT_LT(rig.body->Velocity().y, vy) << "no second hop in the air";
}

TEST(CarControllerTest, RearingUpInTheAirFlipsTheRiderOnce) {
    BikeRig rig(-50.0f);
    // The shipped rider: its animator on the bike's first child.
    GameObject* rider = rig.w.Create("Rider", rig.bike);
    rig.w.Create("Driver", rider);
    auto* animator = rider->AddComponent<Animator>();
    std::vector<std::string> problems;
    animator->controller =
        AnimatorController::LoadFile("anim/race_rider.json", rig.w.engine().AssetRoot(), false, problems);
    // The message is evaluated only if the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    rig.Go();
    EXPECT_TRUE(animator->IsInState("Driving"));
    EXPECT_FALSE(rig.car->isFliping);
    rig.body->SetAngularVelocity(400.0f);
    rig.w.Step(20, 0.02);
    // The bike must really have turned before the flip checks mean anything.
    ASSERT_GT(rig.body->Rotation(), 40.0f);
    EXPECT_TRUE(rig.car->isFliping);
    EXPECT_TRUE(animator->IsInState("flip"));
    rig.w.Advance(1.0);
    EXPECT_TRUE(animator->IsInState("flip")) << "no second flip while the first is on, however the bike turns";
    // The flip began somewhere in the 0.4 s of spinning, so it is now 2.1 to 2.5 s old: past the
    // two seconds, with flipBack still playing.
    rig.w.Advance(1.1);
    EXPECT_TRUE(animator->IsInState("flipBack")) << "two seconds after the flip";
    rig.w.Advance(0.6);
    EXPECT_TRUE(animator->IsInState("Driving")) << "back in the saddle";
    // Accelerating again on the ground clears it.
    Wheels::Instance->canJump = true;
    rig.car->HoriTemp = 1.0f;
    rig.car->FixedUpdate();
    EXPECT_FALSE(rig.car->isFliping);
}

// Wheel dust shows only while driving forward near the ground below 4.3; the brake and the release switch it off at
// once, a released key leaves it as it was. Exhaust smoke follows the forward input below smokeTargetSpeed.
TEST(CarControllerTest, DustAndSmokeFollowThePedals) {
    struct Case {
        const char* name;
        // Null stands for keyboard play with no key held: isMobile is switched off and no pedal
        // method is called.
        void (CarController::*pedal)();
        float speed;
        bool grounded;
        bool dustBefore;
        bool dust;
        bool smoke;
    };
    // The speeds lie on both sides of the limits: 2 and 6 around the dust's 4.3, 6 and 18 around
    // smokeTargetSpeed.
    const Case cases[] = {
        {"slow forward on the ground", &CarController::Acceleration, 2.0f, true, false, true, true},
        {"fast forward on the ground", &CarController::Acceleration, 6.0f, true, true, false, true},
        {"forward in the air", &CarController::Acceleration, 2.0f, false, true, false, true},
        {"forward past the smoke's speed", &CarController::Acceleration, 18.0f, true, false, false, false},
        {"brake", &CarController::Brake, 2.0f, true, true, false, false},
        {"release", &CarController::GasBrakeRelease, 2.0f, true, true, false, false},
        {"a released key", nullptr, 2.0f, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BikeRig rig;
        GameObject* dust = rig.w.Create("Dust");
        // Not attached to the bike, so it stays put and the dust's position can be compared
        // exactly.
        GameObject* spot = rig.w.Create("Spot");
        spot->GetTransform().SetPosition({-3.0f, -0.4f, 0.0f});
        GameObject* smoke = rig.w.Create("Smoke", rig.bike);
        rig.car->wheelParticle = dust->AddComponent<ParticleSystem>();
        rig.car->particlePosition = spot;
        rig.car->smoke = smoke->AddComponent<ParticleSystem>();
        rig.car->useSmoke = true;
        rig.Go();
        rig.car->StopAllCoroutines();
        rig.car->isMobile = c.pedal != nullptr;
        // Set after Go, so that the starting state comes from the case and not from the bike's
        // first steps.
        rig.car->wheelParticle->SetEmission(c.dustBefore);
        if (c.pedal != nullptr) {
            (rig.car->*c.pedal)();
        }
        // Ground and speed are written after the pedal call and right before the update, which
        // then decides on these values.
        rig.car->isGrounded = c.grounded;
        rig.car->speed = c.speed;
        rig.car->FixedUpdate();
        EXPECT_EQ(rig.car->wheelParticle->EmissionEnabled(), c.dust);
        EXPECT_EQ(rig.car->smoke->EmissionEnabled(), c.smoke);
        // The released key leaves the dust alone, so its position is not checked in that case.
        if (c.dust && c.pedal != nullptr) {
            EXPECT_EQ(dust->GetTransform().Position(), spot->GetTransform().Position()) << "the dust at the wheel";
        }
    }
}

// The engine's pitch heads for maxP while accelerating and for minP when released or braking.
TEST(CarControllerTest, TheEnginePitchFollowsTheThrottle) {
    BikeRig rig;
    // Added before Go, so that the controller finds it when it wakes.
    auto* engine = rig.bike->AddComponent<AudioSource>();
    rig.Go();
    EXPECT_FLOAT_EQ(engine->Pitch(), 1.0f);
    rig.car->Acceleration();
    rig.w.Advance(0.2);
    const float rising = engine->Pitch();
    EXPECT_GT(rising, 1.3f);
    rig.w.Advance(1.5);
    // The pitch closes in on its target over time, hence the wait and the tolerance; 2.4 is the
    // upper end and 1.0 the lower.
    EXPECT_NEAR(engine->Pitch(), 2.4f, 0.05f);
    rig.car->Brake();
    rig.w.Advance(1.5);
    EXPECT_NEAR(engine->Pitch(), 1.0f, 0.05f);
}

TEST(CarControllerTest, AGroundRayThatMeetsNothingIsNotGround) {
    BikeRig rig(0.0f, false);
    rig.Go();
    // Half a unit above y 0, where a height of 0 taken from a ray that hit nothing would pass for
    // ground close below.
    rig.bike->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    rig.car->UpdateGrounded();
    EXPECT_FALSE(rig.car->isGrounded) << "no hit is no ground, even near y 0";
}

} // namespace
} // namespace sudsy
