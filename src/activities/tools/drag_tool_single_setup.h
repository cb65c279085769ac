#pragma once

#include "activities/tools/drag_tool_control.h"

namespace sudsy {

// DragToolControl whose finished tool turns invisible and untouchable instead of going away, whose slide-out
// needs isLastMove only, and whose tool gets back the z rotation it had when the component started.
class DragToolSingleSetup : public DragToolControl {
public:
    static void describe(TypeInfo<DragToolSingleSetup>& t);

    // The tool's z rotation when the component started.
    float startRotZ = 0.0f;

    void Start() override;
    void DoInvoke() override;

protected:
    void PutAway(GameObject& tool) override;
    void Completion() override;
    float RestRotation() const override { return startRotZ; }
};

} // namespace sudsy
