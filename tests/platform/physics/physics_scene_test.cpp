/*
 * Takes physics scenes written as JSON through loading and validation, and checks polygon cutting
 * and the debug picture on objects built in code. Both JSON tests wrap their object lists with
 * Scene(): one loads the text straight into a TestWorld, steps it and reads the live components,
 * the other writes it to a temporary file, because the validator is given a path, and reads only
 * the problem texts. The last two judge the result from outside, by a ray or by a pixel of a
 * captured picture.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/scene_loader.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_test_support.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace sudsy {
namespace {

// A component that knocks its own body, so a scene must give it one.
struct Knockable : Component {};

// Expects the objects separated by commas and without the outer brackets; the text is not checked
// here, so a malformed list reaches the loader as it stands.
std::string Scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

TEST(PhysicsSceneTest, AFileHoldsBodiesCollidersJointsTriggersAndLayers) {
    test::TestWorld w;
    // The numbers must agree across objects: the bike at (0, 2) plus its anchor (-0.8, -0.5) gives
    // (-0.8, 1.5), exactly where the wheel is placed, so the joint starts unstretched. The joint
    // refers to "#wheel" before that object appears in the list, so forward references are covered
    // too.
    const std::string json = Scene(R"(
        {"name": "Settings", "components": [{"type": "Physics2DSettings", "gravity": [0, -5]}]},
        {"name": "Track", "tag": "Ground", "components": [
            {"type": "EdgeCollider2D", "points": [[-20, 0], [0, 0], [20, 2]], "friction": 0.9}]},
        {"name": "Ramp", "position": [8, 0], "components": [
            {"type": "PolygonCollider2D", "points": [[0, 0], [3, 0], [3, 1], [1.5, 0.4], [0, 1]]}]},
        {"id": "bike", "name": "Bike", "tag": "Player", "layer": "Ignore Raycast", "position": [0, 2], "components": [
            {"type": "Rigidbody2D", "mass": 3, "centerOfMass": [0, -0.2], "angularDrag": 1},
            {"type": "BoxCollider2D", "size": [2, 0.5]},
            {"type": "BoxCollider", "size": [2, 1, 1]},
            {"type": "WheelJoint2D", "connectedBody": {"object": "#wheel", "component": "Rigidbody2D"},
             "anchor": [-0.8, -0.5], "useMotor": true, "motorSpeed": -300, "maxMotorTorque": 500}]},
        {"id": "wheel", "name": "Wheel", "layer": 2, "position": [-0.8, 1.5], "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic"}, {"type": "CircleCollider2D", "radius": 0.4}]},
        {"name": "Finish", "position": [30, 3], "components": [{"type": "BoxCollider", "isTrigger": true}]}
    )");
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(json, "physics", &errors)) << (errors.empty() ? "" : errors.front());
    // Fifty steps make 1 s. The wheel's lowest point starts at 1.5 - 0.4 = 1.1 and, under gravity
    // 5, reaches the track after about 0.66 s, which leaves a third of a second for the motor to
    // push the bike.
    test::StepPhysics(w, 50);
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -5.0f));
    GameObject* bike = GameObject::Find("Bike");
    EXPECT_EQ(bike->Layer(), 2);
    auto* body = bike->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_NEAR(body->CenterOfMass().y, -0.2f, 1e-5f);
    EXPECT_TRUE(bike->GetComponent<WheelJoint2D>()->IsMade());
    EXPECT_GT(body->Position().x, 0.2f) << "the motor drives it";
    // The bike is on "Ignore Raycast": the default ray finds the track under it.
    const RaycastHit2D hit = Physics2D::Raycast(body->Position(), {0.0f, -1.0f}, 1000.0f);
    // Stops the test on a miss, since the next line reads through the collider pointer.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Tag(), "Ground");
    EXPECT_TRUE(w.Errors().empty());
}

TEST(PhysicsSceneTest, TheValidatorNamesBadPhysicsData) {
    test::TestWorld w;
    // Has to come before the Validate calls: scenes below name this type, and the needs() rule is
    // what the Hurdle case expects to see broken.
    TypeRegistry::Global().add<Knockable>("Knockable").needs("Rigidbody2D");
    struct Case {
        const char* name;
        std::string objects;
        std::string error;
    };
    // Each scene holds a single fault, because the loop demands exactly one problem. In the
    // crossed case edge 0 runs from (0, 0) to (1, 1) and edge 2 from (1, 0) to (0, 1), so they
    // meet at (0.5, 0.5).
    const Case cases[] = {
        {"joint without a connected body",
         R"({"name": "Cart", "components": [{"type": "Rigidbody2D"}, {"type": "WheelJoint2D"}]})",
         "Cart: WheelJoint2D: the joint has no connected body"},
        {"joint without its own body",
         R"({"id": "w", "name": "Cart", "components": [{"type": "WheelJoint2D",
             "connectedBody": {"object": "#w2", "component": "Rigidbody2D"}}]},
            {"id": "w2", "name": "Wheel", "components": [{"type": "Rigidbody2D"}]})",
         "Cart: WheelJoint2D: the joint's object has no Rigidbody2D"},
        {"two points",
         R"({"name": "Shard", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]}]})",
         "Shard: PolygonCollider2D: the outline is not a simple polygon: fewer than 3 points"},
        {"crossed edges",
         R"({"name": "Bow", "components": [{"type": "PolygonCollider2D",
             "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}]})",
         "Bow: PolygonCollider2D: the outline is not a simple polygon: edges 0 and 2 cross"},
        {"collider with no body where one is needed",
         R"({"name": "Hurdle", "components": [{"type": "BoxCollider2D"}, {"type": "Knockable"}]})",
         "Hurdle: Knockable: Knockable needs a Rigidbody2D on its object or a parent"},
        {"zero size", R"({"name": "Flat", "components": [{"type": "BoxCollider2D", "size": [0, 1]}]})",
         "Flat: BoxCollider2D: the size must be above 0"},
        {"zero mass", R"({"name": "Ghost", "components": [{"type": "Rigidbody2D", "mass": 0}]})",
         "Ghost: Rigidbody2D: mass must be above 0"},
        {"bad body type", R"({"name": "Odd", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]})",
         "Rigidbody2D.bodyType: expected \"Dynamic\", \"Kinematic\" or \"Static\""},
        {"bad layer", R"({"name": "Odd", "layer": 40})", "Odd: layer: expected a layer 0..31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = w.TempDir() / "bad.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Validate opens the file. Each case overwrites the one before.
        std::ofstream(path) << Scene(c.objects);
        const auto problems = SceneLoader::Validate(path, w.engine().AssetRoot(), nullptr);
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
        EXPECT_NE(problems.front().find(c.error), std::string::npos) << problems.front();
    }
    // The same shapes, well formed, pass; a parent's body serves a child's collider.
    const auto path = w.TempDir() / "good.json";
    std::ofstream(path) << Scene(R"({"name": "Hurdle", "components": [{"type": "Rigidbody2D"}], "children": [
        {"name": "Top", "components": [{"type": "BoxCollider2D"}, {"type": "Knockable"},
          {"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [0, 1]]}]}]})");
    EXPECT_TRUE(SceneLoader::Validate(path, w.engine().AssetRoot(), nullptr).empty());
}

TEST(PhysicsSceneTest, ConcaveOutlinesAreCutIntoTrianglesThatCoverThem) {
    // Runs counterclockwise; the fourth point, (2, 1), cuts a notch between two arms that reach up
    // to y 3.
    const std::vector<glm::vec2> arrow = {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};
    EXPECT_TRUE(PolygonGeometry::Problem(arrow).empty());
    EXPECT_FALSE(PolygonGeometry::IsConvex(arrow));
    float area = 0.0f;
    for (const auto& t : PolygonGeometry::Triangulate(arrow)) {
        area += PolygonGeometry::SignedArea2({t[0], t[1], t[2]});
    }
    // Both sides come from SignedArea2, so whatever scale it uses cancels out.
    EXPECT_NEAR(area, PolygonGeometry::SignedArea2(arrow), 1e-4f);
    // A ray into the notch passes between the two arms.
    test::TestWorld w;
    w.Create("Arrow")->AddComponent<PolygonCollider2D>()->SetPoints(arrow);
    // Tells the real outline from its convex hull: straight down at x 2 the hull would be hit at y
    // 3, the bottom of the notch at y 1.
    EXPECT_NEAR(Physics2D::Raycast({2.0f, 5.0f}, {0.0f, -1.0f}).point.y, 1.0f, 1e-3f);
}

TEST(PhysicsSceneTest, TheDebugViewDrawsTheShapesOverTheScene) {
    test::TestWorld w({SUDSY_TEST_ASSET_DIR}, {320, 180});
    GameObject* camera = w.Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>();
    test::MakeGround(w, -2.0f);
    test::StepPhysics(w);
    // The camera looks at the world origin, which lands on the picture's centre (160, 90). At 18
    // pixels a unit the 180 rows span 10 units, and the ground 2 units down is 36 rows lower, at
    // row 126.
    const glm::ivec2 onGround = glm::ivec2(160, 90 + 2 * 18);
    const Bitmap before = w.render().Capture();
    PhysicsService::Current()->SetDebugDraw(true);
    const Bitmap after = w.render().Capture();
    EXPECT_NE(before.At(onGround.x, onGround.y), after.At(onGround.x, onGround.y));
    PhysicsService::Current()->SetDebugDraw(false);
    // Compared with the first picture, so the overlay must leave nothing behind once it is
    // switched off.
    EXPECT_EQ(w.render().Capture().At(onGround.x, onGround.y), before.At(onGround.x, onGround.y));
}

} // namespace
} // namespace sudsy
