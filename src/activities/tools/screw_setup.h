#pragma once

#include <vector>

#include "activities/tools/grouped_slots.h"

namespace sudsy {

// Grouped slots whose pieces and slots hide until StartDrag; a screw hit plays the turning sound soundIndex
// (after the drop sound on group 0), which stops with the animation. Steps: [0] every slot filled, [1] the driven
// group done.
class ScrewSetup : public GroupedSlots {
public:
    static void describe(TypeInfo<ScrewSetup>& t);

    // The particle clip of the screw turning.
    int soundIndex = 10;
    std::vector<Event> Steps;

protected:
    std::vector<Event>& Events() override { return Steps; }
    const char* EventsField() const override { return "Steps"; }
    bool HidesAtStart() const override { return true; }
    void HitSounds(int group) override;
    bool StopsSoundsAfterScrew() const override { return true; }
};

} // namespace sudsy
