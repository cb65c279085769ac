/*
 * Reads the stored grade once at start and uses it as the index into six optional arrays, applied
 * in a fixed order. An empty array skips its step, and the checked lookup guards the index of the
 * others. The order matters when a lookup fails, because the steps already done stay in effect.
 * Validation compares the array sizes with the grade count ahead of play.
 */
#include "flow/grade_control.h"

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void GradeControl::describe(TypeInfo<GradeControl>& t) {
    t.field("mySprs", &GradeControl::mySprs)
        .doc("the sprite of each grade")
        .field("myPoses", &GradeControl::myPoses)
        .doc("where the object stands for each grade")
        .field("isVisible", &GradeControl::isVisible)
        .doc("whether the object is shown for each grade")
        .field("isEnable", &GradeControl::isEnable)
        .doc("whether the object takes touches for each grade")
        .field("myClrs", &GradeControl::myClrs)
        .doc("the colour of each grade")
        .field("objs", &GradeControl::objs)
        .doc("the object shown for each grade (the others are hidden)")
        .about("Adapts its object to the stored grade when it starts: sprite, position, visibility, touch, colour and "
               "which child object is shown. An empty array switches its feature off; a non-empty one has an entry per "
               "grade 0..3, and a grade beyond it stops the adaptation there.");
}

void GradeControl::validate(const GradeControl& c, ConfigCheck& check) {
    // Only sizes are handed over, so an unset entry inside an array goes unnoticed here.
    check.PerGrade("mySprs", c.mySprs.size(), PrefKeys::kGradeCount);
    check.PerGrade("myPoses", c.myPoses.size(), PrefKeys::kGradeCount);
    check.PerGrade("isVisible", c.isVisible.size(), PrefKeys::kGradeCount);
    check.PerGrade("isEnable", c.isEnable.size(), PrefKeys::kGradeCount);
    check.PerGrade("myClrs", c.myClrs.size(), PrefKeys::kGradeCount);
    check.PerGrade("objs", c.objs.size(), PrefKeys::kGradeCount);
}

void GradeControl::Start() {
    // Read once: a grade stored later changes nothing here until another object starts with it.
    grade = CommonManager::Grade();
    const int g = grade;
    GameObject* self = &GetGameObject();
    if (!mySprs.empty()) {
        // An unset sprite means the object keeps its picture for this grade; unset places below
        // work the same way.
        if (const auto& sprite = ConfigAt(mySprs, g, "GradeControl.mySprs", "grade")) {
            ExtensionMethods::SetSprite(self, sprite, 100.0f, true);
        }
    }
    if (!myPoses.empty()) {
        if (GameObject* place = ConfigAt(myPoses, g, "GradeControl.myPoses", "grade").get()) {
            // Copies the position once, so the object does not follow the place if that moves
            // later.
            self->GetTransform().SetPosition(place->GetTransform().Position());
        }
    }
    if (!isVisible.empty()) {
        // Hiding the object does not end the method: with isVisible false for this grade, touch,
        // colour and the objs choice are still applied.
        self->SetActive(ConfigAt(isVisible, g, "GradeControl.isVisible", "grade"));
    }
    if (!isEnable.empty()) {
        ExtensionMethods::EnableDrag(self, ConfigAt(isEnable, g, "GradeControl.isEnable", "grade"));
    }
    if (!myClrs.empty()) {
        ExtensionMethods::SetColor(self, ConfigAt(myClrs, g, "GradeControl.myClrs", "grade"));
    }
    if (!objs.empty()) {
        // All are hidden first and the chosen one shown after; the other way round it would be
        // hidden again. For grade 2 every entry goes off, then objs[2] comes on. If the grade is
        // beyond the array, the hiding has already happened and none is shown.
        ExtensionMethods::Active(objs, false);
        ConfigAt(objs, g, "GradeControl.objs", "grade")->SetActive(true);
    }
}

} // namespace sudsy
