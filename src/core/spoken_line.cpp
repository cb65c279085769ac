/*
 * Requests a spoken line each time the component is enabled, and tries again once a frame for as
 * long as no sound facade exists. A single flag carries the request from the enable call to the
 * updates, so one showing leads to one request.
 */
#include "core/spoken_line.h"

#include "core/settings_manager.h"

namespace sudsy {

void SpokenLine::describe(TypeInfo<SpokenLine>& t) {
    t.field("key", &SpokenLine::key)
        .doc("A strings key, \"instruction.*\" or \"praise.*\".")
        .field("isGreeting", &SpokenLine::isGreeting, false)
        .doc("Said before the other lines a scene opens with (the card's greeting).")
        .about("Says a line of the strings table whenever its object is shown: on a speech bubble, the bubble's "
               "instruction; on the finish cheer, its praise. Through the scene's sound facade, so the voice setting "
               "and the sound setting both hold.");
}

void SpokenLine::OnEnable() {
    m_unsaid = true;
    Say();
}

void SpokenLine::Update() {
    if (m_unsaid) {
        Say();
    }
}

void SpokenLine::Say() {
    SettingsManager* sounds = SettingsManager::Instance.get();
    if (!sounds) {
        return;
    }
    // Cleared only after a facade was found; from here on the waiting for the player and the voice
    // setting are the facade's business.
    m_unsaid = false;
    if (isGreeting) {
        sounds->SpeakLineFirst(key);
    } else {
        sounds->SpeakLine(key);
    }
}

} // namespace sudsy
