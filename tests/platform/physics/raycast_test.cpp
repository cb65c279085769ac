/*
 * Casts rays at small scenes and checks which colliders are hit, in what order and at which point.
 * Column stacks a trigger between two solid boxes, and the table test builds a new one for each
 * case to compare RaycastAll with Raycast. No physics step runs in these tests, so a query has to
 * see colliders as soon as they are added or moved.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_test_support.h"

namespace sudsy {
namespace {

using test::AddBox;

// Three boxes on the line x = 0 at heights 2, 4 and 6; the middle one a trigger, the top one on "Ignore Raycast".
struct Column {
    test::TestWorld w;
    GameObject* low;
    GameObject* trigger;
    GameObject* ignored;

    // With boxes 1 unit high the spans are 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5, so there is a
    // gap between neighbours and the hit order is never a tie.
    Column() {
        low = Box("Low", 2.0f, false);
        trigger = Box("Sensor", 4.0f, true);
        ignored = Box("Ignored", 6.0f, false);
        ignored->SetLayer(Physics2D::kIgnoreRaycastLayer);
    }
    GameObject* Box(const char* name, float y, bool isTrigger) {
        GameObject* o = w.Create(name);
        o->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        AddBox(o, {1.0f, 1.0f}, isTrigger);
        return o;
    }
};

TEST(RaycastTest, TheNearestHitAndAllHitsHonourLayersAndTriggers) {
    struct Case {
        const char* name;
        glm::vec2 origin;
        glm::vec2 direction;
        float distance;
        int mask;
        bool hitTriggers;
        std::vector<std::string> expected;
    };
    // Expected names run from nearest to farthest. "Too short" fails by half a unit: the top box
    // begins 10 - 6.5 = 3.5 away and the ray is 3 long. The ray that starts inside the low box
    // must not report that box, and the others lie behind it.
    const Case cases[] = {
        {"down from above, default layers",
         {0, 10},
         {0, -1},
         Physics2D::kInfinity,
         Physics2D::kDefaultRaycastLayers,
         true,
         {"Sensor", "Low"}},
        {"every layer",
         {0, 10},
         {0, -1},
         Physics2D::kInfinity,
         Physics2D::kAllLayers,
         true,
         {"Ignored", "Sensor", "Low"}},
        {"triggers skipped", {0, 10}, {0, -1}, Physics2D::kInfinity, Physics2D::kAllLayers, false, {"Ignored", "Low"}},
        {"too short", {0, 10}, {0, -1}, 3.0f, Physics2D::kAllLayers, true, {}},
        {"up from below, unnormalised",
         {0, -5},
         {0, 7},
         100.0f,
         Physics2D::kAllLayers,
         true,
         {"Low", "Sensor", "Ignored"}},
        {"starting inside the low box", {0, 2}, {0, -1}, 100.0f, Physics2D::kAllLayers, true, {}},
        {"a miss to the side", {3, 10}, {0, -1}, 100.0f, Physics2D::kAllLayers, true, {}},
        {"no direction", {0, 10}, {0, 0}, 100.0f, Physics2D::kAllLayers, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column column;
        // Set in every case, after the world is made, so no case depends on the setting of the one
        // before.
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        std::vector<std::string> names;
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.mask)) {
            names.push_back(hit.collider->GetGameObject().Name());
        }
        EXPECT_EQ(names, c.expected);
        const RaycastHit2D first = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        // The single query must agree with the full list: a hit exactly when the list has entries,
        // and then its first one.
        EXPECT_EQ(static_cast<bool>(first), !c.expected.empty());
        if (first) {
            EXPECT_EQ(first.collider->GetGameObject().Name(), c.expected.front());
        } else {
            EXPECT_EQ(first.point, glm::vec2(0.0f)) << "a miss reports the point (0, 0)";
        }
    }
}

TEST(RaycastTest, AHitKnowsItsPointNormalAndDistance) {
    Column column;
    // Needs every layer, since the default ones would pass the top box and hit the sensor at 4.5
    // instead.
    const RaycastHit2D hit = Physics2D::Raycast({0.2f, 10.0f}, {0.0f, -1.0f}, 100.0f, Physics2D::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_EQ(hit.transform, &column.ignored->GetTransform());
    // The column's boxes have colliders but no Rigidbody2D.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(RaycastTest, AnEdgeIsHitFromBothSidesAndMovedCollidersAreFoundWhereTheyAre) {
    test::TestWorld w;
    test::MakeGround(w, 0.0f);
    EXPECT_NEAR(Physics2D::Raycast({1.0f, 5.0f}, {0.0f, -1.0f}).point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Physics2D::Raycast({1.0f, -5.0f}, {0.0f, 1.0f}).point.y, 0.0f, 1e-4f);
    GameObject* wall = w.Create("Wall");
    AddBox(wall, {1.0f, 10.0f});
    // Moved after the box was added, on purpose. At its old place the wall would enclose the ray's
    // start at (0, 1); at the new one its near face is at 8 - 0.5 = 7.5.
    wall->GetTransform().SetLocalPosition({8.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 1.0f}, {1.0f, 0.0f}).point.x, 7.5f, 1e-4f);
}

} // namespace
} // namespace sudsy
