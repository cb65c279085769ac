#include "activities/tools/drag_tool_control.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

constexpr int kEaseOutBack = 27;

} // namespace

void DragToolControl::describe(TypeInfo<DragToolControl>& t) {
    DescribeControl(t);
}

void DragToolControl::Start() {
    GameObject& tool = GetGameObject();
    curObj = &tool;
    Pos = tool.GetTransform().Position();
    curHitObj = toolHit ? toolHit.get() : &tool;
    ExtensionMethods::EnableDrag(&tool, false);
    if (!defaultStart) {
        return;
    }
    if (isFirstMove) {
        ExtensionMethods::moveFromEffect(tools::ParentOrSelf(tool), startPos.get(), kEaseOutBack, 1.0f, &tool,
                                         "StartTool");
    } else {
        StartTool();
    }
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
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return;
    }
    StopGlide();
    if (hand) {
        ExtensionMethods::HideHand(hand.get());
    }
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, startRotateZ);
    if (dragSpr) {
        mySpr = ExtensionMethods::GetSprite(tool);
        ExtensionMethods::SetSprite(tool, dragSpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), true);
    }
    Lift(*tool);
}

void DragToolControl::onDrag() {
    if (isDragStart) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void DragToolControl::EndDrag() {
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return;
    }
    GameObject* target = endObj.get();
    GameObject* hit = curHitObj ? curHitObj.get() : tool;
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), false);
    }
    PutBack(*tool);
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, RestRotation());
    if (target && ExtensionMethods::getDistance(hit, target) < hitValue) {
        isDragStart = false;
        tool->GetTransform().SetPosition(Pos);
        PutAway(*tool);
        target->SetActive(true);
        Completion();
        if (isDrop) {
            if (auto* sounds = tools::Sounds()) {
                sounds->DropSnd();
            }
        } else {
            Reveal(*target, rewP);
        }
        return;
    }
    if (dragSpr) {
        ExtensionMethods::SetSprite(tool, mySpr, 100.0f, true);
    }
    GlideHome(*tool, Pos);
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
