#pragma once

#include <vector>

#include "activities/tools/grouped_slots.h"

namespace sudsy {

// Grouped slots that leave pieces and slots as the scene has them; a screw hit plays the drop sound only.
// OnComplete: [0] every slot filled, [1] the driven group done or DoInvoke.
class DragGroupTool : public GroupedSlots {
public:
    static void describe(TypeInfo<DragGroupTool>& t);

    std::vector<Event> OnComplete;

    // Hides the component and fires OnComplete[1].
    void DoInvoke();

protected:
    std::vector<Event>& Events() override { return OnComplete; }
    const char* EventsField() const override { return "OnComplete"; }
    bool HidesAtStart() const override { return false; }
    void HitSounds(int group) override;
    bool StopsSoundsAfterScrew() const override { return false; }
};

} // namespace sudsy
