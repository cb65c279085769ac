/*
 * Changes three steps of the inherited drag: the rest rotation is remembered at the start, the
 * finished tool stays active while unseen, and OnComplete is raised before the object is hidden.
 */
#include "activities/tools/drag_tool_single_setup.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void DragToolSingleSetup::describe(TypeInfo<DragToolSingleSetup>& t) {
    DescribeControl(t);
}

void DragToolSingleSetup::Start() {
    startRotZ = GetGameObject().GetTransform().EulerAngles().z;
    DragToolControl::Start();
}

void DragToolSingleSetup::PutAway(GameObject& tool) {
    ExtensionMethods::VisibleObj(&tool, false);
}

void DragToolSingleSetup::Completion() {
    GameObject& tool = *curObj;
    if (auto* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
    // The tool is still active after PutAway, so dragging is switched off explicitly.
    ExtensionMethods::EnableDrag(&tool, false);
    if (isLastMove) {
        SlideOut(tool, startPos.get(), "startPos");
        return;
    }
    tool.SetActive(false);
    DoInvoke();
}

void DragToolSingleSetup::DoInvoke() {
    // Listeners run while the object is still active; isLastHide then deactivates it even if a
    // listener has just shown it.
    OnComplete.Invoke();
    if (isLastHide) {
        GetGameObject().SetActive(false);
    }
}

} // namespace sudsy
