#include "activities/tools/single_tool_station.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

constexpr int kEaseOutBack = 27;

} // namespace

void SingleToolStation::Prepare(bool startNow) {
    GameObject& tool = GetGameObject();
    curObj = &tool;
    Pos = tool.GetTransform().Position();
    curHitObj = toolHit ? toolHit.get() : &tool;
    ExtensionMethods::EnableDrag(&tool, false);
    if (!startNow) {
        return;
    }
    if (isFirstMove) {
        ExtensionMethods::moveFromEffect(tools::ParentOrSelf(tool), startPos.get(), kEaseOutBack, 1.0f, &tool,
                                         "StartTool");
    } else {
        StartTool();
    }
}

bool SingleToolStation::PickUp() {
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return false;
    }
    StopGlide();
    ExtensionMethods::HideHand(hand.get());
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, startRotateZ);
    if (dragSpr) {
        mySpr = ExtensionMethods::GetSprite(tool);
        ExtensionMethods::SetSprite(tool, dragSpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), true);
    }
    Lift(*tool);
    return true;
}

void SingleToolStation::onDrag() {
    if (isDragStart) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

GameObject& SingleToolStation::LetGo(float restRotation) {
    GameObject& tool = *curObj;
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), false);
    }
    PutBack(tool);
    ExtensionMethods::SetRotation(&tool, 0.0f, 0.0f, restRotation);
    return curHitObj ? *curHitObj : tool;
}

void SingleToolStation::Landed() {
    isDragStart = false;
    curObj->GetTransform().SetPosition(Pos);
}

void SingleToolStation::Missed() {
    GameObject& tool = *curObj;
    if (dragSpr) {
        ExtensionMethods::SetSprite(&tool, mySpr, 100.0f, true);
    }
    GlideHome(tool, Pos);
}

} // namespace sudsy
