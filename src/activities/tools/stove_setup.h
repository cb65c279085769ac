#pragma once

#include "activities/tools/cooker.h"

namespace sudsy {

// A cooker with one knob: the dish dragged onto it (EndDrag) offers the knob; on, the heat (fryP) or the mixer
// runs for 5 s with particle sound soundIndex, off fires Steps[count] and moves on (the mixer form fires the
// current step again). In mixer form every ingredient but the last fades into the last, the mixture.
class StoveSetup : public Cooker {
public:
    static void describe(TypeInfo<StoveSetup>& t);

    int soundIndex = 0;

    // The dish onto the cooker, then the knob is offered.
    void EndDrag();

protected:
    int OnSound() const override { return soundIndex; }
    int MixerStep() const override { return count; }
};

} // namespace sudsy
