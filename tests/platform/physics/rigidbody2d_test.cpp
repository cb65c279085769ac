#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_test_support.h"
#include "platform/scene/engine.h"

namespace sudsy {
namespace {

using test::AddBox;
using test::AddCircle;
using test::MakeBody;
using test::MakeGround;
using test::StepPhysics;

constexpr float kG = 9.81f;
constexpr float kDt = 0.02f;

// Each case builds a scene, runs it for a while and compares one measured number with the closed-form answer.
// Tolerances allow for the 0.02 s steps of the integrator and Box2D's contact slop, nothing more.
TEST(Rigidbody2DTest, MotionMatchesTheClosedFormAnswers) {
    struct Case {
        const char* name;
        std::function<Rigidbody2D*(test::TestWorld&)> build;
        float seconds;
        std::function<float(Rigidbody2D&)> measure;
        float expected;
        float tolerance;
    };
    const auto fallingBox = [](float gravityScale, float drag) {
        return [=](test::TestWorld& w) {
            GameObject* o = MakeBody(w, "Box", {0.0f, 100.0f});
            AddBox(o, {1.0f, 1.0f});
            auto* body = o->GetComponent<Rigidbody2D>();
            body->SetGravityScale(gravityScale);
            body->SetDrag(drag);
            return body;
        };
    };
    const Case cases[] = {
        // y(t) = y0 - g t² / 2; the step integrator runs ahead by at most g dt t.
        {"free fall drop", fallingBox(1.0f, 0.0f), 1.0f, [](Rigidbody2D& b) { return 100.0f - b.Position().y; },
         0.5f * kG, kG * kDt},
        {"free fall speed", fallingBox(1.0f, 0.0f), 1.0f, [](Rigidbody2D& b) { return -b.Velocity().y; }, kG, 1e-3f},
        {"half gravity", fallingBox(0.5f, 0.0f), 1.0f, [](Rigidbody2D& b) { return -b.Velocity().y; }, 0.5f * kG,
         1e-3f},
        {"no gravity", fallingBox(0.0f, 0.0f), 1.0f, [](Rigidbody2D& b) { return b.Position().y; }, 100.0f, 1e-4f},
        // Linear drag c: v(t) = (g / c)(1 - e^(-c t)).
        {"drag", fallingBox(1.0f, 2.0f), 2.0f, [](Rigidbody2D& b) { return -b.Velocity().y; },
         kG / 2.0f * (1.0f - std::exp(-4.0f)), 0.1f},
        // Resting on the ground: the centre half a box above it, still.
        {"resting height",
         [](test::TestWorld& w) {
             MakeGround(w, 0.0f);
             GameObject* o = MakeBody(w, "Box", {0.0f, 2.0f});
             AddBox(o, {1.0f, 0.6f});
             return o->GetComponent<Rigidbody2D>();
         },
         3.0f, [](Rigidbody2D& b) { return b.Position().y; }, 0.3f, 0.02f},
        {"resting speed",
         [](test::TestWorld& w) {
             MakeGround(w, 0.0f);
             GameObject* o = MakeBody(w, "Box", {0.0f, 2.0f});
             AddBox(o, {1.0f, 0.6f});
             return o->GetComponent<Rigidbody2D>();
         },
         3.0f, [](Rigidbody2D& b) { return glm::length(b.Velocity()); }, 0.0f, 0.01f},
        // A ball dropped from h with bounciness e rises to e² h.
        {"bounce e=0.8",
         [](test::TestWorld& w) {
             MakeGround(w, 0.0f);
             GameObject* o = MakeBody(w, "Ball", {0.0f, 5.5f});
             AddCircle(o, 0.5f)->SetBounciness(0.8f);
             return o->GetComponent<Rigidbody2D>();
         },
         0.0f, nullptr, 0.64f * 5.0f, 0.25f},
        // A box sliding at v0 on friction mu stops after v0² / (2 mu g); both sides have mu, mixed as sqrt(mu mu).
        {"friction stop",
         [](test::TestWorld& w) {
             MakeGround(w, 0.0f, 0.5f);
             GameObject* o = MakeBody(w, "Sled", {0.0f, 0.25f});
             AddBox(o, {1.0f, 0.5f})->SetFriction(0.5f);
             auto* body = o->GetComponent<Rigidbody2D>();
             body->SetFreezeRotation(true);
             body->SetVelocity({6.0f, 0.0f});
             return body;
         },
         4.0f, [](Rigidbody2D& b) { return b.Position().x; }, 36.0f / (2.0f * 0.5f * kG), 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Rigidbody2D* body = c.build(w);
        float measured = 0.0f;
        if (c.measure) {
            StepPhysics(w, static_cast<int>(std::lround(c.seconds / kDt)));
            measured = c.measure(*body);
        } else {
            // The bounce: the highest point after the ball first went up again.
            bool rising = false;
            float top = 0.0f;
            for (int i = 0; i < 300; ++i) {
                StepPhysics(w);
                rising = rising || body->Velocity().y > 0.0f;
                if (rising) {
                    top = std::max(top, body->Position().y - 0.5f);
                }
            }
            measured = top;
        }
        EXPECT_NEAR(measured, c.expected, c.tolerance);
    }
}

TEST(Rigidbody2DTest, ForceActsForOneStepAndImpulseAtOnce) {
    test::TestWorld w;
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* o = MakeBody(w, "Puck", {0.0f, 0.0f});
    AddBox(o, {1.0f, 1.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    body->SetMass(2.0f);
    StepPhysics(w);
    // F = 100 on m = 2 for one step of 0.02 s: dv = 1, then no more.
    body->AddForce({100.0f, 0.0f});
    StepPhysics(w);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    StepPhysics(w, 5);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    body->AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().y, 2.0f, 1e-4f);
    // A torque of I * alpha for one step turns it at alpha * dt.
    const float inertia = body->Inertia();
    EXPECT_NEAR(inertia, 2.0f * (1.0f + 1.0f) / 12.0f, 1e-4f);
    body->AddTorque(inertia * glm::radians(500.0f));
    StepPhysics(w);
    EXPECT_NEAR(body->AngularVelocity(), 500.0f * 0.02f, 0.05f);
}

TEST(Rigidbody2DTest, CenterOfMassIsTheCollidersOrTheOneSet) {
    test::TestWorld w;
    GameObject* o = MakeBody(w, "Body", {0.0f, 0.0f});
    AddBox(o, {2.0f, 1.0f})->SetOffset({1.0f, 0.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    StepPhysics(w);
    EXPECT_NEAR(body->CenterOfMass().x, 1.0f, 1e-4f);
    body->SetCenterOfMass({-0.5f, -0.25f});
    EXPECT_NEAR(body->CenterOfMass().x, -0.5f, 1e-5f);
    EXPECT_NEAR(body->WorldCenterOfMass().y, body->Position().y - 0.25f, 1e-4f);
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-6f);
}

TEST(Rigidbody2DTest, TransformsAndBodiesFollowEachOther) {
    test::TestWorld w;
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* o = MakeBody(w, "Body", {1.0f, 2.0f});
    AddBox(o, {1.0f, 1.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    body->SetAngularDrag(0.0f);
    body->SetVelocity({3.0f, 0.0f});
    body->SetAngularVelocity(90.0f);
    StepPhysics(w, 10);
    // The body moved its object: 0.2 s at 3 units/s and 90 degrees/s.
    EXPECT_NEAR(o->GetTransform().Position().x, 1.6f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().EulerAngles().z, 18.0f, 1e-3f);
    // The game moves the object: the body jumps there, keeping its speed.
    o->GetTransform().SetPosition({-5.0f, 7.0f, 0.0f});
    o->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    StepPhysics(w);
    EXPECT_NEAR(body->Position().x, -5.0f + 3.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 7.0f, 1e-4f);
    // A collider on a child moves with the body, offset by the child's place.
    GameObject* child = w.Create("Nose", o);
    child->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    AddBox(child, {0.5f, 0.5f});
    const RaycastHit2D hit = Physics2D::Raycast({body->Position().x + 2.0f, 20.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->GetGameObject(), child);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST(Rigidbody2DTest, KinematicBodiesMoveOnlyByTheirVelocityAndStaticOnesNever) {
    test::TestWorld w;
    GameObject* platform = MakeBody(w, "Lift", {0.0f, 0.0f}, RigidbodyType2D::Kinematic);
    AddBox(platform, {4.0f, 0.5f});
    platform->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 1.0f});
    GameObject* rock = MakeBody(w, "Rock", {5.0f, 0.0f}, RigidbodyType2D::Static);
    AddBox(rock, {1.0f, 1.0f});
    StepPhysics(w, 50);
    EXPECT_NEAR(platform->GetTransform().Position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(rock->GetTransform().Position().y, 0.0f, 1e-6f);
    // A short move travels (at the speed that takes it there in one step), a long one jumps.
    platform->GetComponent<Rigidbody2D>()->MovePosition({0.5f, 1.02f});
    StepPhysics(w);
    EXPECT_NEAR(platform->GetTransform().Position().x, 0.5f, 1e-3f);
    platform->GetComponent<Rigidbody2D>()->MovePosition({30.0f, 1.04f});
    StepPhysics(w);
    EXPECT_NEAR(platform->GetTransform().Position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->Velocity().y, 1.0f, 1e-4f);
}

TEST(Rigidbody2DTest, NotSimulatedBodiesStandStillUntilSwitchedOn) {
    test::TestWorld w;
    GameObject* o = MakeBody(w, "Piece", {0.0f, 3.0f});
    AddBox(o, {1.0f, 1.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    body->SetSimulated(false);
    StepPhysics(w, 20);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 3.0f);
    body->SetSimulated(true);
    StepPhysics(w, 20);
    EXPECT_NEAR(o->GetTransform().Position().y, 3.0f - 0.5f * kG * 0.4f * 0.4f, kG * kDt * 0.4f);
}

TEST(Rigidbody2DTest, TimeScaleZeroFreezesTheWorldAndHalfSlowsIt) {
    test::TestWorld w;
    GameObject* o = MakeBody(w, "Box", {0.0f, 10.0f});
    AddBox(o, {1.0f, 1.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    auto* journal = o->AddComponent<test::ContactJournal>();
    journal->logStay = true;
    test::MakeGround(w, 9.4f);
    StepPhysics(w, 30);
    const float y = body->Position().y;
    test::ContactJournal::Lines().clear();
    w.engine().GetClock().SetTimeScale(0.0f);
    StepPhysics(w, 60);
    EXPECT_FLOAT_EQ(body->Position().y, y);
    EXPECT_TRUE(test::ContactJournal::Lines().empty()) << "no step, no callbacks";
    // At half speed a frame of 0.02 s is half a step: 20 frames make 10 steps.
    o->GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f});
    w.engine().GetClock().SetTimeScale(0.5f);
    StepPhysics(w, 20);
    EXPECT_NEAR(body->Velocity().y, -kG * 0.2f, 1e-3f);
}

TEST(Rigidbody2DTest, BadNumbersAreRefusedWithTheObjectNamed) {
    test::TestWorld w;
    GameObject* o = MakeBody(w, "Bike", {0.0f, 0.0f});
    AddBox(o, {1.0f, 1.0f});
    auto* body = o->GetComponent<Rigidbody2D>();
    StepPhysics(w);
    const glm::vec2 velocity = body->Velocity();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    body->SetVelocity({nan, 0.0f});
    body->AddForce({0.0f, inf});
    body->AddTorque(nan);
    body->SetMass(0.0f);
    body->SetMass(-3.0f);
    EXPECT_EQ(body->Velocity(), velocity);
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    EXPECT_TRUE(w.HasLog("ERROR: Rigidbody2D on 'Bike': velocity refused (nan, 0): not a finite number"));
    EXPECT_TRUE(w.HasLog("ERROR: Rigidbody2D on 'Bike': force refused (0, inf)"));
    EXPECT_TRUE(w.HasLog("ERROR: Rigidbody2D on 'Bike': mass refused 0"));
    // A NaN position never reaches Box2D: the body stays where it was.
    o->GetTransform().SetPosition({nan, 1.0f, 0.0f});
    StepPhysics(w, 3);
    EXPECT_TRUE(PhysicsChecks::Finite(body->Position()));
    EXPECT_TRUE(w.HasLog("ERROR: Rigidbody2D on 'Bike': position refused (nan, 1)"));
    GameObject* flat = w.Create("Flat");
    AddBox(flat, {1.0f, 1.0f})->SetSize({0.0f, 1.0f});
    EXPECT_TRUE(w.HasLog("ERROR: BoxCollider2D on 'Flat': size refused (0, 1)"));
    flat->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    StepPhysics(w);
    EXPECT_FALSE(flat->GetComponent<BoxCollider2D>()->IsInWorld());
    EXPECT_EQ(w.CountLog("ERROR: BoxCollider2D on 'Flat': no shape"), 1) << "once, not every step";
    o->AddComponent<Rigidbody2D>();
    EXPECT_TRUE(w.HasLog("ERROR: Rigidbody2D on 'Bike': ignored: the object has a Rigidbody2D already"));
    EXPECT_EQ(PhysicsService::Current()->BodyCount(), 1);
}

} // namespace
} // namespace sudsy
