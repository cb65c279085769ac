#include "flow/grade_control.h"

#include "core/common_manager.h"
#include "core/extension_methods.h"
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

void GradeControl::Start() {
    grade = CommonManager::Grade();
    const auto g = static_cast<std::size_t>(grade);
    GameObject* self = &GetGameObject();
    if (!mySprs.empty() && mySprs.at(g)) {
        ExtensionMethods::SetSprite(self, mySprs[g], 100.0f, true);
    }
    if (!myPoses.empty()) {
        if (GameObject* place = myPoses.at(g).get()) {
            self->GetTransform().SetPosition(place->GetTransform().Position());
        }
    }
    if (!isVisible.empty()) {
        self->SetActive(isVisible.at(g));
    }
    if (!isEnable.empty()) {
        ExtensionMethods::EnableDrag(self, isEnable.at(g));
    }
    if (!myClrs.empty()) {
        ExtensionMethods::SetColor(self, myClrs.at(g));
    }
    if (!objs.empty()) {
        ExtensionMethods::Active(objs, false);
        objs.at(g)->SetActive(true);
    }
}

} // namespace sudsy
