/*
 * Handles one tool that the player picks up, moves and lets go. Prepare records the tool and its
 * place with dragging off, Show turns on isDragStart, and BeginDrag and onDrag work only while it
 * is set. LetGoOnto decides between hit and miss, and HideOrSlideOut clears the finished tool
 * away. Prepare must come first, because the others use the curObj, Pos and curHitObj it sets.
 */
#include "activities/tools/single_tool_station.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"

namespace sudsy {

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
        // The slide ends in StartTool, the same method that is called directly when there is no
        // slide.
        ExtensionMethods::moveFromEffect(tools::ParentOrSelf(tool), startPos.get(), kEaseOutBack, 1.0f, &tool,
                                         "StartTool");
    } else {
        StartTool();
    }
}

void SingleToolStation::Show(bool pop, float popTo, GameObject* target) {
    GameObject& tool = GetGameObject();
    tool.SetActive(true);
    if (pop) {
        ExtensionMethods::popUp(&tool, 0.0f, popTo, 1.0f);
    }
    ExtensionMethods::VisibleObj(&tool, true);
    isDragStart = true;
    if (target && hand) {
        ExtensionMethods::arrowhandAnim(hand.get(), &tool, target, 1.0f);
    }
}

void SingleToolStation::BeginDrag() {
    GameObject* tool = curObj.get();
    if (!isDragStart || !tool) {
        return;
    }
    // The tool may be caught while still gliding home from a miss.
    StopGlide();
    ExtensionMethods::HideHand(hand.get());
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, startRotateZ);
    if (dragSpr) {
        // Kept so that a miss in LetGoOnto can restore it.
        mySpr = ExtensionMethods::GetSprite(tool);
        ExtensionMethods::SetSprite(tool, dragSpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), true);
    }
    Lift(*tool);
}

void SingleToolStation::onDrag() {
    if (isDragStart) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

bool SingleToolStation::LetGoOnto(GameObject* target, float restRotation) {
    if (!isDragStart || !curObj) {
        return false;
    }
    GameObject& tool = *curObj;
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), false);
    }
    PutBack(tool);
    ExtensionMethods::SetRotation(&tool, 0.0f, 0.0f, restRotation);
    GameObject& hit = curHitObj ? *curHitObj : tool;
    // Measured before the tool moves back to Pos, so the place where it was dropped counts.
    if (target && ExtensionMethods::getDistance(&hit, target) < hitValue) {
        isDragStart = false;
        tool.GetTransform().SetPosition(Pos);
        return true;
    }
    if (dragSpr) {
        ExtensionMethods::SetSprite(&tool, mySpr, 100.0f, true);
    }
    GlideHome(tool, Pos);
    return false;
}

bool SingleToolStation::HideOrSlideOut() {
    GameObject& tool = *curObj;
    ExtensionMethods::EnableDrag(&tool, false);
    if (!isLastHide) {
        return false;
    }
    // SlideOut finishes later, hence true. False means nothing is sliding, whether the tool stayed
    // or vanished at once, so the caller has no callback to wait for.
    if (isLastMove) {
        SlideOut(tool, startPos.get(), "startPos");
        return true;
    }
    tool.SetActive(false);
    return false;
}

} // namespace sudsy
