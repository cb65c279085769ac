#pragma once

#include "activities/tools/single_tool_station.h"
#include "platform/anim/particle_system.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// One tool (this component's object), one target: dropped with its hit point closer than hitValue to endObj, the
// tool is put away and endObj is shown with the reveal sound and the reward effect (the drop sound with isDrop).
// With isFirstMove the tool's parent slides in from startPos first; with isLastHide and isLastMove it slides out
// to startPos before OnComplete.
class DragToolControl : public SingleToolStation {
public:
    static void describe(TypeInfo<DragToolControl>& t);

    bool defaultStart = false;
    Ref<GameObject> endObj;
    Ref<ParticleSystem> rewP;
    bool isDrop = false;

    void Start() override;
    void ShowTool() override;
    void DoInvoke() override;

    void EndDrag();

protected:
    template <class T> static void DescribeControl(TypeInfo<T>& t);

    // Where a finished tool goes: out of sight but active (DragToolSingleSetup) or deactivated.
    virtual void PutAway(GameObject& tool) { tool.SetActive(false); }
    virtual void Completion();
    // The z rotation a tool gets back when it is let go.
    virtual float RestRotation() const { return 0.0f; }
};

template <class T> void DragToolControl::DescribeControl(TypeInfo<T>& t) {
    DescribeSingle(t);
    t.field("defaultStart", &T::defaultStart)
        .field("endObj", &T::endObj)
        .field("rewP", &T::rewP)
        .field("isDrop", &T::isDrop)
        .method("EndDrag", &T::EndDrag)
        .method("setSounds", &T::setSounds);
}

} // namespace sudsy
