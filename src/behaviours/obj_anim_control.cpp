/*
 * Bridges animation events in scene data to sound and to a configured follow-up event. Both calls
 * act at once and keep no state between them; without a SettingsManager instance the sound is
 * skipped silently.
 */
#include "behaviours/obj_anim_control.h"

#include "core/settings_manager.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void ObjAnimControl::describe(TypeInfo<ObjAnimControl>& t) {
    t.field("NextStep", &ObjAnimControl::NextStep)
        .doc("Only the first entry is fired.")
        .method("PlaySound", &ObjAnimControl::PlaySound)
        .doc("Sound n once, through the scene's sound facade.")
        .method("GotoNextStep", &ObjAnimControl::GotoNextStep)
        .doc("Fires NextStep[0]; an empty list stops the call.")
        .about("Sound and next-step calls for animation events bound in scene data.");
}

void ObjAnimControl::PlaySound(int n) {
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->PlayAtOnce(n);
    }
}

// The text handed to ConfigAt names the list being indexed; keep it in step with the field when
// that is renamed.
void ObjAnimControl::GotoNextStep() {
    ConfigAt(NextStep, 0, "ObjAnimControl.NextStep").Invoke();
}

} // namespace sudsy
