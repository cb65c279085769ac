#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"
#include "platform/physics/wheel_joint2d.h"

namespace sudsy {
namespace {

using test::AddBox;
using test::AddCircle;
using test::MakeBody;
using test::StepPhysics;

constexpr float kSlope = 15.0f;

// Flat from x -20 to 5, then up at 15 degrees to x 60.
float TrackHeight(float x) {
    return x <= 5.0f ? 0.0f : (x - 5.0f) * std::tan(glm::radians(kSlope));
}

struct Bike {
    GameObject* chassis;
    WheelJoint2D* rear;
    WheelJoint2D* front;
};

Bike MakeBike(test::TestWorld& w, float x) {
    GameObject* track = w.Create("Track");
    track->SetTag("Ground");
    track->AddComponent<EdgeCollider2D>()->SetPoints({{-20.0f, 0.0f}, {5.0f, 0.0f}, {60.0f, TrackHeight(60.0f)}});
    const float y = TrackHeight(x) + 1.0f;
    GameObject* chassis = MakeBody(w, "Bike", {x, y});
    AddBox(chassis, {2.0f, 0.4f});
    chassis->GetComponent<Rigidbody2D>()->SetMass(2.0f);
    auto wheel = [&](const char* name, float dx) {
        GameObject* o = MakeBody(w, name, {x + dx, y - 0.5f});
        AddCircle(o, 0.4f)->SetFriction(1.0f);
        o->GetComponent<Rigidbody2D>()->SetMass(0.5f);
        auto* joint = chassis->AddComponent<WheelJoint2D>();
        joint->SetConnectedBody(o->GetComponent<Rigidbody2D>());
        joint->SetAnchor({dx, -0.5f});
        return joint;
    };
    return {chassis, wheel("Rear", -0.8f), wheel("Front", 0.8f)};
}

TEST(WheelJoint2DTest, AMotorDrivesTheBikeUpASlopeAndWithoutItTheBikeRollsBack) {
    struct Case {
        const char* name;
        float startX;
        bool motor;
        float minX;
        float maxX;
    };
    const Case cases[] = {
        {"motor on, from the flat", 0.0f, true, 14.0f, 60.0f},
        {"no motor, on the slope", 15.0f, false, -20.0f, 13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Bike bike = MakeBike(w, c.startX);
        if (c.motor) {
            // Clockwise turns the wheel so that the bike goes right.
            bike.rear->SetMotor({-900.0f, 12.0f});
        }
        StepPhysics(w, 300);
        const glm::vec3 at = bike.chassis->GetTransform().Position();
        EXPECT_GT(at.x, c.minX);
        EXPECT_LT(at.x, c.maxX);
        // On its wheels, not through the track: the chassis rides above the surface.
        EXPECT_GT(at.y, TrackHeight(at.x) + 0.3f);
        EXPECT_LT(at.y, TrackHeight(at.x) + 1.5f);
        EXPECT_TRUE(bike.rear->IsMade() && bike.front->IsMade());
    }
}

TEST(WheelJoint2DTest, TheMotorHoldsItsSpeedWithinItsTorqueAndTheSpringCarriesTheLoad) {
    test::TestWorld w;
    Bike bike = MakeBike(w, -10.0f);
    bike.rear->SetMotor({-360.0f, 12.0f});
    StepPhysics(w, 100);
    EXPECT_NEAR(bike.rear->JointSpeed(), -360.0f, 5.0f);
    EXPECT_NEAR(bike.rear->MotorSpeed(), -360.0f, 1e-4f);
    // One turn a second on a wheel of radius 0.4 rolls 2.5 units a second.
    EXPECT_NEAR(bike.chassis->GetComponent<Rigidbody2D>()->Velocity().x, 2.0f * 3.14159f * 0.4f, 0.2f);
    // The chassis sinks on its springs: half its weight on a 2 Hz spring of the pair's reduced mass,
    // (2 * 9.81 / 2) / (0.4 * (2 pi 2)²) = 0.155.
    EXPECT_NEAR(bike.front->JointTranslation(), 0.155f, 0.03f);
}

TEST(WheelJoint2DTest, AJointWithoutAConnectedBodyDoesNothingAndSaysSo) {
    test::TestWorld w;
    GameObject* chassis = MakeBody(w, "Cart", {0.0f, 5.0f});
    AddBox(chassis, {1.0f, 1.0f});
    auto* joint = chassis->AddComponent<WheelJoint2D>();
    StepPhysics(w, 5);
    EXPECT_FALSE(joint->IsMade());
    EXPECT_EQ(w.CountLog("ERROR: WheelJoint2D on 'Cart': no joint: no connected body"), 1);
    // A wheel destroyed under a made joint takes the joint with it.
    Bike bike = MakeBike(w, 0.0f);
    StepPhysics(w);
    ASSERT_TRUE(bike.rear->IsMade());
    w.world().Destroy(*GameObject::Find("Rear"));
    StepPhysics(w, 5);
    EXPECT_FALSE(bike.rear->IsMade());
    EXPECT_TRUE(bike.front->IsMade());
}

} // namespace
} // namespace sudsy
