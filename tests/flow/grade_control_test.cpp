/*
 * Builds one object that carries per-grade arrays for sprite, position, visibility, touch, colour
 * and companion objects, then checks what GradeControl makes of it. AdaptedScene supplies the
 * arrays, the Grade preference picks the index, and one step after loading lets the component
 * apply it. The preference has to be set before the step. The second test shortens one array to
 * see where the adaptation stops.
 */
#include "flow/grade_control.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

using namespace flow_test;

// One object adapted by every feature; entries set to null (sprite 1, position 3) leave it as authored.
Json AdaptedScene() {
    std::vector<Json> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(Obj("pos" + std::to_string(i), {{"position", {i * 10, -i, 0}}}));
        objects.push_back(Obj("obj" + std::to_string(i)));
    }
    // Entry i points at pos<i>, placed at (10i, -i, 0), so grade 2 moves the object to (20, -2,
    // 0). The null entry leaves grade 3 at the authored (5, 5, 0).
    Json poses = Refs(Ids("pos", 4));
    poses[3] = nullptr;
    objects.push_back(Obj(
        "Adapted", {{"position", {5, 5, 0}},
                    {"components",
                     {{{"type", "Image"}},
                      {{"type", "GradeControl"},
                       {"mySprs", {"art/ui_bg_carwash.svg", nullptr, "art/ui_bg_kitchen.svg", "art/ui_bg_home.svg"}},
                       {"myPoses", poses},
                       {"isVisible", {true, true, false, true}},
                       {"isEnable", {true, false, true, false}},
                       {"myClrs", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5}}},
                       {"objs", Refs(Ids("obj", 4))}}}}}));
    // Without the sound objects the adapted object stays last in the list, where the short-array
    // test looks for it with back().
    return Scene(objects, false);
}

TEST(GradeControlTest, AdaptsItsObjectToEachGrade) {
    struct Case {
        int grade;
        const char* sprite; // "" when the image keeps no sprite
        glm::vec3 position;
        bool active;
        bool touchable;
        Color colour;
    };
    const Case cases[] = {
        {0, "ui_bg_carwash", {0, 0, 0}, true, true, {1, 0, 0, 1}},
        {1, "", {10, -1, 0}, true, false, {0, 1, 0, 1}},
        {2, "ui_bg_kitchen", {20, -2, 0}, false, true, {0, 0, 1, 1}},
        {3, "ui_bg_home", {5, 5, 0}, true, false, {1, 1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade));
        // A fresh world for each grade keeps one adaptation from showing through in the next.
        test::TestWorld w;
        Prefs::SetInt("Grade", c.grade);
        ASSERT_TRUE(Load(w, AdaptedScene()));
        w.Step();
        GameObject* adapted = Find(w, "Adapted");
        const Image* image = adapted->GetComponent<Image>();
        EXPECT_EQ(adapted->GetComponent<GradeControl>()->grade, c.grade);
        EXPECT_EQ(image->sprite ? image->sprite->Name() : "", c.sprite);
        EXPECT_EQ(adapted->GetTransform().Position(), c.position);
        EXPECT_EQ(adapted->ActiveSelf(), c.active);
        EXPECT_EQ(Touchable(*adapted), c.touchable);
        EXPECT_EQ(image->color, c.colour);
        // Exactly one companion stays active, the one whose index equals the grade.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Find(w, "obj" + std::to_string(i))->ActiveSelf(), i == c.grade) << "obj" << i;
        }
        EXPECT_TRUE(w.Errors().empty());
    }
}

TEST(GradeControlTest, AGradeBeyondAShortArrayStopsTheAdaptation) {
    test::TestWorld w;
    Prefs::SetInt("Grade", 3);
    Json scene = AdaptedScene();
    // Component 1 is the GradeControl, after the Image. Two sprites leave index 3 out of range.
    scene["objects"].back()["components"][1]["mySprs"] = {"art/ui_bg_carwash.svg", "art/ui_bg_home.svg"};
    ASSERT_TRUE(Load(w, scene));
    w.Step();
    ASSERT_EQ(w.Errors().size(), 1u);
    EXPECT_NE(w.Errors()[0].find("GradeControl.Start"), std::string::npos) << w.Errors()[0];
    // A full run at grade 3 would switch obj0 off, so finding it active proves that the objs step
    // was not reached.
    EXPECT_TRUE(Find(w, "obj0")->ActiveSelf()) << "nothing after the failing step ran";
}

} // namespace
} // namespace sudsy
