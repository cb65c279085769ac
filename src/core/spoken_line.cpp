#include "core/spoken_line.h"

#include "core/settings_manager.h"

namespace sudsy {

void SpokenLine::describe(TypeInfo<SpokenLine>& t) {
    t.field("key", &SpokenLine::key)
        .doc("A strings key, \"instruction.*\" or \"praise.*\".")
        .about("Says a line of the strings table whenever its object is shown: on a speech bubble, the bubble's "
               "instruction; on the finish cheer, its praise. Through the scene's sound facade, so the voice setting "
               "and the sound setting both hold.");
}

void SpokenLine::OnEnable() {
    if (SettingsManager* sounds = SettingsManager::Instance.get()) {
        sounds->SpeakLine(key);
    }
}

} // namespace sudsy
