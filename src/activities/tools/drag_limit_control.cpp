/*
 * Lets a tool be rubbed over pieces inside a rectangle, fading them out or in until enough is
 * done. ShowTool picks the groups and the direction from activityCount; BeginDragObj, DragObj and
 * EndDragObj then carry one stroke, with Rub changing the pieces near the tool. When progress
 * reaches kDone, CompletionCheck locks the tool, raises activityCount and fires the matching
 * event, after which ShowTool has to run again. isCleanStart is the shared gate: while it is
 * false, the drag calls do nothing.
 */
#include "activities/tools/drag_limit_control.h"

#include <string>

#include "activities/cleaning/cleaning_support.h"
#include "activities/tools/tool_kit.h"
#include "behaviours/eye_blink_control.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void DragLimitControl::describe(TypeInfo<DragLimitControl>& t) {
    t.field("hand", &DragLimitControl::hand)
        .field("loader", &DragLimitControl::loader)
        .field("bar", &DragLimitControl::bar)
        .field("toolHit", &DragLimitControl::toolHit)
        .field("myPart", &DragLimitControl::myPart)
        .field("cleanParticle", &DragLimitControl::cleanParticle)
        .field("defaultStart", &DragLimitControl::defaultStart)
        .field("isResetPosition", &DragLimitControl::isResetPosition)
        .field("isPlusMode", &DragLimitControl::isPlusMode)
        .field("isParticleOnType", &DragLimitControl::isParticleOnType)
        .field("soundIndex", &DragLimitControl::soundIndex)
        .field("particleEmitRate", &DragLimitControl::particleEmitRate)
        .field("activityCount", &DragLimitControl::activityCount)
        .field("rightL", &DragLimitControl::rightL)
        .field("leftL", &DragLimitControl::leftL)
        .field("upL", &DragLimitControl::upL)
        .field("downL", &DragLimitControl::downL)
        .field("fadeValue", &DragLimitControl::fadeValue)
        .field("hitValue", &DragLimitControl::hitValue)
        .field("dust", &DragLimitControl::dust)
        .field("dust1", &DragLimitControl::dust1)
        .field("enableObjs", &DragLimitControl::enableObjs)
        .field("dustGroup", &DragLimitControl::dustGroup)
        .field("dustGroup1", &DragLimitControl::dustGroup1)
        .field("dustGroup2", &DragLimitControl::dustGroup2)
        .field("eyes", &DragLimitControl::eyes)
        .field("activities", &DragLimitControl::activities)
        .method("StartTool", &DragLimitControl::StartTool)
        .method("ShowTool", &DragLimitControl::ShowTool)
        .method("BeginDragObj", &DragLimitControl::BeginDragObj)
        .method("DragObj", &DragLimitControl::DragObj)
        .method("EndDragObj", &DragLimitControl::EndDragObj);
}

void DragLimitControl::Start() {
    // A tool shown by scene data while its object was still inactive starts already usable.
    if (!isCleanStart) {
        ExtensionMethods::EnableDrag(&GetGameObject(), false);
    }
    if (defaultStart) {
        ShowTool();
    }
}

void DragLimitControl::StartTool() {
    ShowTool();
}

void DragLimitControl::ShowTool() {
    GameObject& tool = GetGameObject();
    tool.SetActive(true);
    ExtensionMethods::VisibleObj(&tool, true);
    isCleanStart = true;
    // The hint goes to the first piece of the group that was running before this activity is chosen.
    if (!dust.empty()) {
        endObj = dust.front();
    }
    if (GameObject* target = endObj.get()) {
        ExtensionMethods::arrowhandAnim(hand.get(), &tool, target, 1.0f);
    }
    for (auto& obj : enableObjs) {
        if (GameObject* on = obj.get()) {
            on->SetActive(true);
        }
    }
    // Activity 0 wipes the pieces already in dust, 1 brings in dustGroup, 2 wipes dustGroup1, and
    // 3 brings in dustGroup while dustGroup2 fades the opposite way. Other values keep the current
    // groups and direction.
    switch (activityCount) {
    case 0:
        isPlusMode = false;
        break;
    case 1:
        dust = dustGroup;
        isPlusMode = true;
        break;
    case 2:
        dust = dustGroup1;
        isPlusMode = false;
        break;
    case 3:
        dust = dustGroup;
        dust1 = dustGroup2;
        isPlusMode = true;
        break;
    default:
        break;
    }
}

void DragLimitControl::BeginDragObj(GameObject* obj) {
    if (!isCleanStart || !obj) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    if (auto* sounds = tools::Sounds()) {
        sounds->PlayParticleSnd(soundIndex);
    }
    curObj = obj;
    // Kept for EndDragObj, which puts the tool back here when isResetPosition is set.
    startPos = obj->GetTransform().Position();
    cleaning::Show(loader.get(), true);
    if (ParticleSystem* particles = cleanParticle.get()) {
        particles->GetGameObject().SetActive(true);
    }
    // Distances are measured from toolHit when it is set, otherwise from the tool itself.
    curHitObj = toolHit ? toolHit : curObj;
}

// The limits are strict: a tool exactly on an edge counts as outside.
bool DragLimitControl::Inside(glm::vec3 at) const {
    return leftL < at.x && at.x < rightL && downL < at.y && at.y < upL;
}

// Tests with >= and <= to match the strict limits of Inside. A tool left exactly on rightL would
// fail the check in the next DragObj and stick there, so it is moved to rightL - kEdgeInset. The
// rectangle must be wider and higher than that inset.
glm::vec3 DragLimitControl::PullInside(glm::vec3 at) const {
    if (at.x >= rightL) {
        at.x = rightL - kEdgeInset;
    }
    if (at.x <= leftL) {
        at.x = leftL + kEdgeInset;
    }
    if (at.y >= upL) {
        at.y = upL - kEdgeInset;
    }
    if (at.y <= downL) {
        at.y = downL + kEdgeInset;
    }
    return at;
}

void DragLimitControl::DragObj() {
    GameObject* tool = curObj.get();
    // Checks the position before the move, so a tool that starts outside the limits does not
    // follow the pointer at all.
    if (!isCleanStart || !tool || !Inside(tool->GetTransform().Position())) {
        return;
    }
    ExtensionMethods::getMousePosition(tool);
    tool->GetTransform().SetPosition(PullInside(tool->GetTransform().Position()));
    Rub();
}

void DragLimitControl::Rub() {
    GameObject* hit = curHitObj ? curHitObj.get() : curObj.get();
    if (!hit || dust.empty()) {
        return;
    }
    const glm::vec2 from(hit->GetTransform().Position());
    const float sign = isPlusMode ? 1.0f : -1.0f;
    // CompletionCheck can clear isCleanStart in the middle of a pass, and the condition then stops
    // the remaining pieces from being rubbed.
    for (std::size_t i = 0; i < dust.size() && isCleanStart; ++i) {
        const cleaning::PieceAt piece = cleaning::Look(dust[i].get(), from);
        if (!piece.group || piece.distance >= hitValue) {
            continue;
        }
        const float alpha = ExtensionMethods::getAlpha(dust[i].get());
        // A piece already at its final opacity is passed over, so it causes no particles, closed
        // eyes or progress update.
        if (isPlusMode ? alpha >= 1.0f : alpha <= 0.0f) {
            continue;
        }
        ParticleSystem* particles = cleanParticle.get();
        if (particles && !isParticleOnType) {
            particles->Emit(particleEmitRate);
        }
        SetEyes(true);
        cleaning::AddAlpha(piece.group, sign * fadeValue);
        if (!dust1.empty()) {
            // Partners are matched by index and get the opposite change: with fadeValue 0.1 in
            // plus mode, piece 2 receives 0.1 and entry 2 of dust1 receives -0.1.
            cleaning::AddAlpha(cleaning::Optional(dust1, static_cast<long>(i)).get(), -sign * fadeValue);
        }
        scaleVal = cleaning::OpacityProgress(dust, isPlusMode);
        cleaning::SetBar(bar.get(), scaleVal);
        if (GameObject* part = myPart.get()) {
            // At progress 0.25 the part gets alpha 0.75 in plus mode and 0.25 otherwise.
            ExtensionMethods::setAlpha(part, isPlusMode ? 1.0f - scaleVal : scaleVal);
        }
        CompletionCheck();
    }
}

// Also called by CompletionCheck, so a stroke that finishes the work stops its sound and particles
// without waiting for the release.
void DragLimitControl::EndDragObj() {
    if (!isCleanStart) {
        return;
    }
    if (ParticleSystem* particles = cleanParticle.get()) {
        particles->GetGameObject().SetActive(false);
    }
    if (auto* sounds = tools::Sounds()) {
        sounds->StopSounds();
    }
    if (GameObject* tool = curObj.get(); tool && isResetPosition) {
        tool->GetTransform().SetPosition(startPos);
    }
    SetEyes(false);
}

void DragLimitControl::CompletionCheck() {
    if (scaleVal < kDone) {
        return;
    }
    // The event is checked first, so that a missing one stops here with nothing half done.
    Event& finished = tools::EntryAt(activities, activityCount, "DragLimitControl.activities");
    // Has to come before isCleanStart is cleared, or it would return at once and leave the sound
    // and particles running.
    EndDragObj();
    scaleVal = 0.0f;
    if (!isPlusMode) {
        // Clears whatever faint opacity the wiped pieces still have when kDone is reached.
        ExtensionMethods::setAlpha(dust, 0.0f);
    }
    if (auto* sounds = tools::Sounds()) {
        sounds->RevealSnd();
    }
    cleaning::Show(loader.get(), false);
    cleaning::SetBar(bar.get(), cleaning::kBarEmpty);
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    isCleanStart = false;
    // Raised before the event fires, so a listener that calls ShowTool gets the next activity.
    // After activity 0, activities[0] is invoked with activityCount already 1.
    ++activityCount;
    finished.Invoke();
}

// Acts only on eyes whose state differs, so Rub can ask for closed eyes on each piece without
// repeating CloseEye.
void DragLimitControl::SetEyes(bool closed) {
    for (auto& eye : eyes) {
        EyeBlinkControl* blink = eye.get();
        if (!blink || blink->isEyeClose == closed) {
            continue;
        }
        if (closed) {
            blink->CloseEye();
        } else {
            blink->OpenEye();
        }
    }
}

} // namespace sudsy
