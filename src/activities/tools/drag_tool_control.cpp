#include "activities/tools/drag_tool_control.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/scene/game_object.h"

namespace sudsy {
void DragToolControl::describe(TypeInfo<DragToolControl>& t) {
    DescribeControl(t);
}

void DragToolControl::Start() {
    Prepare(defaultStart);
}

void DragToolControl::ShowTool() {
    GameObject& tool = GetGameObject();
    tool.SetActive(true);
    if (defaultStart && !isFirstMove) {
        ExtensionMethods::popUp(&tool, 0.0f, tool.GetTransform().LocalScale().x, 1.0f);
    }
    ExtensionMethods::VisibleObj(&tool, true);
    isDragStart = true;
    if (endObj && hand) {
        ExtensionMethods::arrowhandAnim(hand.get(), &tool, endObj.get(), 1.0f);
    }
}

void DragToolControl::BeginDrag() {
    PickUp();
}

void DragToolControl::EndDrag() {
    if (!isDragStart || !curObj) {
        return;
    }
    GameObject& hit = LetGo(RestRotation());
    GameObject* target = endObj.get();
    if (!target || ExtensionMethods::getDistance(&hit, target) >= hitValue) {
        Missed();
        return;
    }
    Landed();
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
    GameObject& tool = *curObj;
    if (auto* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
    ExtensionMethods::EnableDrag(&tool, false);
    if (isLastHide) {
        if (isLastMove) {
            SlideOut(tool, startPos.get(), "startPos");
            return;
        }
        tool.SetActive(false);
    }
    DoInvoke();
}

void DragToolControl::DoInvoke() {
    if (isLastHide) {
        GetGameObject().SetActive(false);
    }
    OnComplete.Invoke();
}

} // namespace sudsy
