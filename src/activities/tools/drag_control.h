#pragma once

#include <string>
#include <vector>

#include "activities/tools/cooker.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// A cooking station: a plate (EndDragPlate) or a lid (EndDragCap, which offers the button) is dragged onto its
// target; the button switches the stove or the mixer on for 5 s, and off runs the next step (the mixer always
// the first). An object named "Plate" stays in view while the copy moves. ShowFinalGroup ends the scene with its
// final group (groups[1]) and the finish buttons.
class DragControl : public Cooker {
public:
    static void describe(TypeInfo<DragControl>& t);

    std::vector<Ref<GameObject>> groups;

    // State: the dragged object's name and, when it is a number, its id.
    std::string curName;
    int curId = 0;

    void BeginDragRunObj(GameObject* obj);
    void EndDragCap();
    void ShowFinalGroup();

    // The fixed particle sound of the stove and the mixer.
    static constexpr int kOnSound = 4;

protected:
    int OnSound() const override { return kOnSound; }
    int MixerStep() const override { return 0; }
    bool ShowsOnCopy(const GameObject& obj) const override { return obj.Name() != "Plate"; }
};

} // namespace sudsy
