/*
 * A drop is judged once, in EndDrag: a miss ends there, while a hit puts the tool away, shows the
 * target and goes through Completion to DoInvoke, which raises OnComplete.
 */
#include "activities/tools/drag_tool_control.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {
void DragToolControl::describe(TypeInfo<DragToolControl>& t) {
    DescribeControl(t);
}

void DragToolControl::Start() {
    Prepare(defaultStart);
}

void DragToolControl::ShowTool() {
    Show(defaultStart && !isFirstMove, GetGameObject().GetTransform().LocalScale().x, endObj.get());
}

void DragToolControl::EndDrag() {
    GameObject* target = endObj.get();
    if (!LetGoOnto(target, RestRotation())) {
        return;
    }
    PutAway(*curObj);
    target->SetActive(true);
    Completion();
    if (isDrop) {
        if (auto* sounds = tools::Sounds()) {
            sounds->DropSnd();
        }
    } else {
        Reveal(*target, rewP);
    }
}

void DragToolControl::Completion() {
    if (auto* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
    // A true result means the ending is already under way, so DoInvoke is called here only when
    // there is nothing to wait for.
    if (!HideOrSlideOut()) {
        DoInvoke();
    }
}

void DragToolControl::DoInvoke() {
    if (isLastHide) {
        // Listeners of OnComplete run after the object has gone inactive.
        GetGameObject().SetActive(false);
    }
    OnComplete.Invoke();
}

} // namespace sudsy
