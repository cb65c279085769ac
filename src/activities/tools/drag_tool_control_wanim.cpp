/*
 * A hit in EndDrag swaps the tool for the action objects through Act and schedules StopAnimation
 * by name; that call ends the action and either hands over to the slide-out or raises OnComplete
 * itself.
 */
#include "activities/tools/drag_tool_control_wanim.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {
void DragToolControlWAnim::describe(TypeInfo<DragToolControlWAnim>& t) {
    DescribeAction(t);
    t.method("setSounds", &DragToolControlWAnim::setSounds);
}

void DragToolControlWAnim::HideResults() {
    ExtensionMethods::Active(animObjs, false);
}

void DragToolControlWAnim::Start() {
    if (!endHit && !animObjs.empty()) {
        // With this fallback the target is itself an action object, so HideResults hides it next
        // and the drop is measured against an inactive object.
        endHit = animObjs.front();
    }
    HideResults();
    Prepare(StartsByItself());
}

void DragToolControlWAnim::ShowTool() {
    Show(StartsByItself() && !startPos, 1.0f, endHit.get());
}

void DragToolControlWAnim::EndDrag() {
    if (!LetGoOnto(endHit.get(), 0.0f)) {
        return;
    }
    curObj->SetActive(false);
    Act();
    Invoke("StopAnimation", fadeTime);
}

void DragToolControlWAnim::Act() {
    if (animObjs.empty()) {
        return;
    }
    ExtensionMethods::Active(animObjs, true);
    ActionSound();
}

void DragToolControlWAnim::ActionSound() {
    if (auto* sounds = tools::Sounds()) {
        if (fadeTime != 0.0f) {
            sounds->PlayParticleSnd(soundIndex);
        } else {
            sounds->DropSnd();
        }
    }
}

void DragToolControlWAnim::StopAnimation() {
    // The action objects and their sound end before the tool's own ending is chosen, so neither
    // runs on into a slide-out or into OnComplete.
    ExtensionMethods::Active(animObjs, false);
    if (auto* sounds = tools::Sounds()) {
        sounds->StopSounds();
    }
    if (HideOrSlideOut()) {
        return;
    }
    if (!isLastHide && finalSpr) {
        ExtensionMethods::SetSprite(curObj.get(), finalSpr, 100.0f, true);
    }
    DoInvoke();
}

} // namespace sudsy
