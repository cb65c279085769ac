#include "activities/tools/drag_tool_control_wanim.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

constexpr int kEaseOutBack = 27;

} // namespace

void DragToolControlWAnim::describe(TypeInfo<DragToolControlWAnim>& t) {
    DescribeAction(t);
    t.method("setSounds", &DragToolControlWAnim::setSounds);
}

void DragToolControlWAnim::HideResults() {
    ExtensionMethods::Active(animObjs, false);
}

void DragToolControlWAnim::Start() {
    GameObject& tool = GetGameObject();
    curObj = &tool;
    Pos = tool.GetTransform().Position();
    curHitObj = toolHit ? toolHit.get() : &tool;
    if (!endHit && !animObjs.empty()) {
        endHit = animObjs.front();
    }
    HideResults();
    ExtensionMethods::EnableDrag(&tool, false);
    if (!StartsByItself()) {
        return;
    }
    if (isFirstMove) {
        ExtensionMethods::moveFromEffect(tools::ParentOrSelf(tool), startPos.get(), kEaseOutBack, 1.0f, &tool,
                                         "StartTool");
    } else {
        StartTool();
    }
}

void DragToolControlWAnim::ShowTool() {
    GameObject& tool = GetGameObject();
    tool.SetActive(true);
    if (StartsByItself() && !startPos) {
        ExtensionMethods::popUp(&tool, 0.0f, 1.0f, 1.0f);
    }
    ExtensionMethods::VisibleObj(&tool, true);
    isDragStart = true;
    if (endHit) {
        ExtensionMethods::arrowhandAnim(hand.get(), &tool, endHit.get(), 1.0f);
    }
}

void DragToolControlWAnim::BeginDrag() {
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return;
    }
    StopGlide();
    ExtensionMethods::HideHand(hand.get());
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, startRotateZ);
    if (dragSpr && ExtensionMethods::GetSprite(tool)) {
        mySpr = ExtensionMethods::GetSprite(tool);
        ExtensionMethods::SetSprite(tool, dragSpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), true);
    }
    Lift(*tool);
}

void DragToolControlWAnim::onDrag() {
    if (isDragStart) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void DragToolControlWAnim::EndDrag() {
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return;
    }
    GameObject* hit = curHitObj ? curHitObj.get() : tool;
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), false);
    }
    PutBack(*tool);
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, 0.0f);
    if (endHit && ExtensionMethods::getDistance(hit, endHit.get()) < hitValue) {
        isDragStart = false;
        tool->SetActive(false);
        tool->GetTransform().SetPosition(Pos);
        Act();
        Invoke("StopAnimation", fadeTime);
        return;
    }
    if (dragSpr && mySpr) {
        ExtensionMethods::SetSprite(tool, mySpr, 100.0f, true);
    }
    GlideHome(*tool, Pos);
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
    GameObject& tool = *curObj;
    ExtensionMethods::Active(animObjs, false);
    if (auto* sounds = tools::Sounds()) {
        sounds->StopSounds();
    }
    ExtensionMethods::EnableDrag(&tool, false);
    if (isLastHide) {
        if (isLastMove) {
            SlideOut(tool, startPos.get(), "startPos");
            return;
        }
        tool.SetActive(false);
    } else if (finalSpr) {
        ExtensionMethods::SetSprite(&tool, finalSpr, 100.0f, true);
    }
    DoInvoke();
}

} // namespace sudsy
