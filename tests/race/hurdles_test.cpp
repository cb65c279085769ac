/*
 * Sends a weightless rider through hurdles, a gate and a spring, and checks what each does to the
 * bike and to itself; clouds, spinning pieces and the follow camera are tested on their own. The
 * rider moves right at 5 units/s, so a step count fixes how far it has come: 20 steps of 0.02 s
 * are 2 units. Several tests look twice, once just after the contact and once later, to tell
 * immediate effects from delayed ones.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "race/camera_controller.h"
#include "race/cloud_mover.h"
#include "race/cloude.h"
#include "race/hurdle.h"
#include "race/hurdle_manager.h"
#include "race/rotate.h"
#include "race/round_hurdle_controller.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// The bike: a body at `x` with a "Player"-tagged box on a child (the collider right below the body's object),
// floating right at `speed`.
GameObject* MakeRider(test::TestWorld& w, float x, float speed) {
    GameObject* bike = w.Create("Bike");
    bike->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    auto* body = bike->AddComponent<Rigidbody2D>();
    body->SetMass(2.0f);
    // Without gravity the bike keeps its height, so any vertical speed comes from a hurdle.
    body->SetGravityScale(0.0f);
    body->SetVelocity({speed, 0.0f});
    GameObject* frame = w.Create("Frame", bike);
    frame->SetTag("Player");
    frame->AddComponent<BoxCollider2D>();
    return bike;
}

// Makes a trigger box at world x, whatever the parent. The same component shows three behaviours
// in these tests, and the pieces differ in name, parent and children alone, so a changed name or
// hierarchy can change what is being tested.
GameObject* MakePiece(test::TestWorld& w, const std::string& name, float x, GameObject* parent = nullptr) {
    GameObject* piece = w.Create(name, parent);
    piece->GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto* box = piece->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 2.0f});
    piece->AddComponent<RoundHurdleController>();
    return piece;
}

TEST(HurdlesTest, ASpringThrowsTheBikeOnceAndIsGone) {
    test::TestWorld w;
    GameObject* bike = MakeRider(w, 0.0f, 5.0f);
    MakePiece(w, "spring", 2.0f);
    auto* body = bike->GetComponent<Rigidbody2D>();
    // 0.6 s at 5 units/s is 3 units, enough to pass the spring at 2.
    w.Step(30, 0.02);
    // (800, 6000) for one step of 0.02 s on a body of mass 2.
    EXPECT_NEAR(body->Velocity().y, 6000.0f * 0.02f / 2.0f, 0.5f);
    EXPECT_EQ(GameObject::Find("spring"), nullptr);
    // The same run again from the start, with the vertical speed cleared, so that a spring still
    // in place would show.
    body->SetVelocity({5.0f, 0.0f});
    bike->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    w.Step(30, 0.02);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f) << "no second throw";
}

TEST(HurdlesTest, ABurningHurdleBurstsPieceByPieceOnlyOnce) {
    test::TestWorld w;
    GameObject* manager = w.Create("HurdleManager");
    // The manager is in the scene before the rider reaches the hurdle.
    manager->AddComponent<HurdleManager>();
    GameObject* hurdle = MakePiece(w, "BurningHurdles", 2.0f);
    for (int i = 0; i < 3; ++i) {
        w.Create("Piece" + std::to_string(i), hurdle);
    }
    MakeRider(w, 0.0f, 5.0f);
    // After 0.5 s the bike has come 2.5 units, just past the hurdle: the first piece is gone and
    // the last one still there. The later check finds the last one gone too, so the pieces go one
    // after another.
    w.Step(25, 0.02);
    // With its collider off, the hurdle cannot be set off again.
    EXPECT_FALSE(hurdle->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_EQ(GameObject::Find("Piece0"), nullptr);
    EXPECT_NE(GameObject::Find("Piece2"), nullptr);
    w.Advance(1.0);
    EXPECT_EQ(GameObject::Find("Piece2"), nullptr);
}

TEST(HurdlesTest, AGateSwitchesItsCollidersAndAKnockedHurdleFlies) {
    test::TestWorld w;
    GameObject* gate = w.Create("Gate");
    // The gate's own outline and its bar lie away from the bike's path.
    gate->AddComponent<PolygonCollider2D>()->SetPoints({{-10, -1}, {-9, -1}, {-9, 1}});
    GameObject* bar = w.Create("Bar", gate);
    auto* barCollider = bar->AddComponent<PolygonCollider2D>();
    barCollider->SetPoints({{-15, -1}, {-14, -1}, {-14, 1}});
    // Starts switched off, so that finding it on later proves the trigger did it.
    barCollider->SetEnabled(false);
    MakePiece(w, "Trigger", 2.0f, gate);
    GameObject* knock = w.Create("Knock");
    knock->GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    knock->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* knockBox = knock->AddComponent<BoxCollider2D>();
    // A trigger gives no physical push, so the speed checked at the end comes from the hurdle's
    // own code.
    knockBox->SetIsTrigger(true);
    knock->AddComponent<Hurdle>();
    MakeRider(w, 0.0f, 5.0f);
    // After 2 units the bike has touched the trigger, and the bar must be on already. The gate's
    // own outline is checked 0.6 s later, which also gives the bike time to reach the knocked
    // hurdle at 4.
    w.Step(20, 0.02);
    EXPECT_TRUE(barCollider->Enabled());
    w.Advance(0.6);
    EXPECT_FALSE(gate->GetComponent<PolygonCollider2D>()->Enabled());
    const glm::vec2 v = knock->GetComponent<Rigidbody2D>()->Velocity();
    EXPECT_GT(v.x, 1.0f);
    EXPECT_GT(v.y, 0.5f);
}

TEST(HurdlesTest, CloudsDriftAndWrapAroundAtTheStripsEnd) {
    test::TestWorld w;
    GameObject* end = w.Create("CloudEnd");
    end->GetTransform().SetLocalPosition({5.0f, 3.0f, 0.0f});
    auto* box = end->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    // Tall enough to cover y -2 to 8, and so the cloud's height of 4.
    box->SetSize({0.5f, 10.0f});
    end->AddComponent<cloude>();
    GameObject* cloud = w.Create("Cloud");
    cloud->SetTag("cloud");
    cloud->GetTransform().SetLocalPosition({3.0f, 4.0f, 2.0f});
    // Kinematic: it moves by its transform, and still meets the trigger.
    cloud->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    cloud->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    cloud->AddComponent<CloudMover>();
    end->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // Kinematic against static makes no contact in Box2D; the strip's end is a dynamic body held in place.
    end->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    end->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    w.Advance(1.0);
    EXPECT_NEAR(cloud->GetTransform().Position().x, 4.0f, 0.05f) << "one unit a second";
    // The cloud's edge meets the strip at 4.75, when its centre is at 4.25, after about 1.25 s. It
    // then goes to 5 - 10 = -5 and drifts on, to about -3.75 by now.
    w.Advance(1.5);
    EXPECT_LT(cloud->GetTransform().Position().x, 0.0f) << "wrapped 10 units left of the end";
    EXPECT_FLOAT_EQ(cloud->GetTransform().Position().y, 4.0f);
    EXPECT_FLOAT_EQ(cloud->GetTransform().Position().z, 2.0f);
}

TEST(HurdlesTest, SpinningPiecesTurnPerFrameAndTheCameraFollows) {
    test::TestWorld w;
    GameObject* wheel = w.Create("Windmill");
    wheel->AddComponent<Rotate>()->RotatingSpeed = 2.0f;
    w.Step(10);
    // 2 degrees a frame for 10 frames; the length of a frame plays no part.
    EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f);
    GameObject* bike = w.Create("Bike");
    bike->GetTransform().SetLocalPosition({10.0f, 3.0f, 0.0f});
    GameObject* camera = w.Create("Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -15.0f});
    auto* follow = camera->AddComponent<CameraController>();
    follow->target = bike;
    w.Step(1, 0.02);
    // The first frame jumps straight to the target, with the camera held 2 units ahead: 10 + 2.
    EXPECT_NEAR(camera->GetTransform().Position().x, 12.0f, 1e-3f) << "starts on the bike";
    bike->GetTransform().SetLocalPosition({20.0f, 3.0f, 0.0f});
    w.Step(1, 0.02);
    // From then on it covers a share of the gap, 8 * 0.02 = 0.16 of 10 units, which gives 13.6.
    // The z of -15 has to survive, or the camera would leave its viewing distance.
    EXPECT_NEAR(camera->GetTransform().Position().x, 12.0f + 10.0f * 8.0f * 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -15.0f);
}

} // namespace
} // namespace sudsy
