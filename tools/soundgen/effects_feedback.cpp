#include "effects_feedback.h"

#include "instruments.h"

namespace sudsy::soundgen::effects {

Clip TryAgain() {
    Clip clip = Clip::OneShot(0.7);
    // G5 then E5: a falling minor third, the "uh-oh" of a sing-song voice, kept quiet and round.
    PlayNote(clip, Voice::Marimba, 0.0, 0.15, MidiToHz(79), 0.7);
    PlayNote(clip, Voice::Marimba, 0.16, 0.2, MidiToHz(76), 0.8);
    clip.AddReverb(0.15, 0.7, 0.2);
    return clip;
}

} // namespace sudsy::soundgen::effects
