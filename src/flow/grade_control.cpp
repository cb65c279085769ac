#include "flow/grade_control.h"

#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/data/config_check.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void GradeControl::describe(TypeInfo<GradeControl>& t) {
    t.field("mySprs", &GradeControl::mySprs)
        .field("myPoses", &GradeControl::myPoses)
        .field("isVisible", &GradeControl::isVisible)
        .field("isEnable", &GradeControl::isEnable)
        .field("myClrs", &GradeControl::myClrs)
        .field("objs", &GradeControl::objs);
}

void GradeControl::validate(const GradeControl& c, ConfigCheck& check) {
    check.PerGrade("mySprs", c.mySprs.size(), PrefKeys::kGradeCount);
    check.PerGrade("myPoses", c.myPoses.size(), PrefKeys::kGradeCount);
    check.PerGrade("isVisible", c.isVisible.size(), PrefKeys::kGradeCount);
    check.PerGrade("isEnable", c.isEnable.size(), PrefKeys::kGradeCount);
    check.PerGrade("myClrs", c.myClrs.size(), PrefKeys::kGradeCount);
    check.PerGrade("objs", c.objs.size(), PrefKeys::kGradeCount);
}

void GradeControl::Start() {
    grade = Prefs::GetInt(PrefKeys::kGrade, 0);
    const int g = grade;
    GameObject* self = &GetGameObject();
    if (!mySprs.empty()) {
        if (const auto& sprite = ConfigAt(mySprs, g, "GradeControl.mySprs", "grade")) {
            ExtensionMethods::SetSprite(self, sprite, 100.0f, true);
        }
    }
    if (!myPoses.empty()) {
        if (GameObject* place = ConfigAt(myPoses, g, "GradeControl.myPoses", "grade").get()) {
            self->GetTransform().SetPosition(place->GetTransform().Position());
        }
    }
    if (!isVisible.empty()) {
        self->SetActive(ConfigAt(isVisible, g, "GradeControl.isVisible", "grade"));
    }
    if (!isEnable.empty()) {
        ExtensionMethods::EnableDrag(self, ConfigAt(isEnable, g, "GradeControl.isEnable", "grade"));
    }
    if (!myClrs.empty()) {
        ExtensionMethods::SetColor(self, ConfigAt(myClrs, g, "GradeControl.myClrs", "grade"));
    }
    if (!objs.empty()) {
        ExtensionMethods::Active(objs, false);
        ConfigAt(objs, g, "GradeControl.objs", "grade")->SetActive(true);
    }
}

} // namespace sudsy
