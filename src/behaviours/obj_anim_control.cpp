#include "behaviours/obj_anim_control.h"

#include "core/settings_manager.h"
#include "platform/reflect/config_index.h"

namespace sudsy {

void ObjAnimControl::describe(TypeInfo<ObjAnimControl>& t) {
    t.field("NextStep", &ObjAnimControl::NextStep)
        .method("PlaySound", &ObjAnimControl::PlaySound)
        .method("GotoNextStep", &ObjAnimControl::GotoNextStep);
}

void ObjAnimControl::PlaySound(int n) {
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->PlayAtOnce(n);
    }
}

void ObjAnimControl::GotoNextStep() {
    ConfigAt(NextStep, 0, "ObjAnimControl.NextStep").Invoke();
}

} // namespace sudsy
