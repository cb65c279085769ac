/*
 * Runs a single cleaning tool from its entrance to OnComplete. ShowTool opens it for dragging, and
 * each drag either rubs, knocks loose or gathers the dust pieces; the resulting progress goes
 * through scaleVal to ProgressEndCheck, which puts the tool away and calls DoInvoke. A tool with
 * cleanId 1 goes through DoInvoke twice: the first call opens a finger-rub phase over the paste
 * pieces, the second completes. Three flags keep the order: isCleanStart admits tool and bottle
 * drags, m_fingerOpen admits finger rubbing, and m_completed makes completion happen once.
 * IsSetup() selects the few behaviours in which the two registered tool types differ.
 */
#include "activities/cleaning/clean_tool.h"

#include "activities/cleaning/clean_tool_control.h"
#include "activities/cleaning/clean_tool_setup.h"
#include "activities/cleaning/cleaning_support.h"
#include "behaviours/dream_control.h"
#include "behaviours/eye_blink_control.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "core/vibration.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"

namespace sudsy {
namespace {

constexpr float kToolSlideTime = 1.0f;
constexpr float kToolHintTime = 1.0f;
constexpr float kToolPasteTime = 0.7f;
// The finger has this fixed reach, while the tool, the bottle and the pick-up drop are all
// measured against hitValue.
constexpr float kToolFingerReach = 0.5f;
constexpr float kReleaseTime = 1.0f;
// One call asks for ten seconds, so the vibration has to be cancelled when a stroke ends sooner;
// EndDrag and EndDragFinger do that.
constexpr long kVibrateMs = 10000;

// May be null, so callers test the result before playing or stopping a sound.
SettingsManager* Sounds() {
    return SettingsManager::Instance.get();
}

// An object at the scene root stands in for its own parent, so the slide effects then move the
// tool itself. The argument must not be null.
GameObject* ParentOf(GameObject* obj) {
    Transform* parent = obj->GetTransform().Parent();
    return parent ? &parent->GetGameObject() : obj;
}

} // namespace

// Registers the members of the shared base under either concrete type, so both expose the same
// names. The slide effects in Start and DoInvoke refer to "StartCleanTool" and "DoInvoke1" by
// string; renaming one of these methods means changing its string there as well.
template <class T> void CleanTool::DescribeCommon(TypeInfo<T>& t) {
    t.field("dreamCtrl", &CleanTool::dreamCtrl)
        .field("nextBtn", &CleanTool::nextBtn)
        .field("moreBtn", &CleanTool::moreBtn)
        .field("hAd", &CleanTool::hAd)
        .field("arrow", &CleanTool::arrow)
        .field("hand", &CleanTool::hand)
        .field("loader", &CleanTool::loader)
        .field("bar", &CleanTool::bar)
        .field("toolHit", &CleanTool::toolHit)
        .field("animator", &CleanTool::animator)
        .field("shamppastParent", &CleanTool::shamppastParent)
        .field("bloodParent", &CleanTool::bloodParent)
        .field("animShamp", &CleanTool::animShamp)
        .field("runObj", &CleanTool::runObj)
        .field("myPopup", &CleanTool::myPopup)
        .field("myPart", &CleanTool::myPart)
        .field("startPos", &CleanTool::startPos)
        .field("dragParent", &CleanTool::dragParent)
        .field("soundIndex", &CleanTool::soundIndex)
        .field("cleanId", &CleanTool::cleanId)
        .field("particleEmitRate", &CleanTool::particleEmitRate, 1)
        .field("hitValue", &CleanTool::hitValue, 1.0f)
        .field("fadeValue", &CleanTool::fadeValue, 0.01f)
        .field("defaultStart", &CleanTool::defaultStart)
        .field("isFirstMove", &CleanTool::isFirstMove)
        .field("isLastMove", &CleanTool::isLastMove)
        .field("isLastHide", &CleanTool::isLastHide)
        .field("isParticleOnType", &CleanTool::isParticleOnType)
        .field("isPlusMode", &CleanTool::isPlusMode)
        .field("isRigBodyMode", &CleanTool::isRigBodyMode)
        .field("isVibrate", &CleanTool::isVibrate)
        .field("rewP", &CleanTool::rewP)
        .field("cleanParticle", &CleanTool::cleanParticle)
        .field("dragSpr", &CleanTool::dragSpr)
        .field("dust", &CleanTool::dust)
        .field("dust1", &CleanTool::dust1)
        .field("eyes", &CleanTool::eyes)
        .field("OnComplete", &CleanTool::OnComplete)
        .method("StartCleanTool", &CleanTool::StartCleanTool)
        .method("ShowTool", &CleanTool::ShowTool)
        .method("BeginDrag", &CleanTool::BeginDrag)
        .method("onDrag", &CleanTool::onDrag)
        .method("EndDrag", &CleanTool::EndDrag)
        .method("BeginDragShamp", &CleanTool::BeginDragShamp)
        .method("onDragShamp", &CleanTool::onDragShamp)
        .method("EndDragShamp", &CleanTool::EndDragShamp)
        .method("BeginDragfinger", &CleanTool::BeginDragfinger)
        .method("onDragFinger", &CleanTool::onDragFinger)
        .method("EndDragFinger", &CleanTool::EndDragFinger)
        .method("EndDragZoom", &CleanTool::EndDragZoom)
        .method("LevelEnd", &CleanTool::LevelEnd)
        .method("DoInvoke", &CleanTool::DoInvoke)
        .method("DoInvoke1", &CleanTool::DoInvoke1)
        .method("LevelFinished1", &CleanTool::LevelFinished1)
        .method("StartVibrate", &CleanTool::StartVibrate)
        .method("CancenVibrate", &CleanTool::CancenVibrate)
        .method("EyeClose", &CleanTool::EyeClose)
        .method("EyeOpen", &CleanTool::EyeOpen);
}

void CleanToolControl::describe(TypeInfo<CleanToolControl>& t) {
    DescribeCommon(t);
}

// The three extra fields are read only in branches guarded by IsSetup().
void CleanToolSetup::describe(TypeInfo<CleanToolSetup>& t) {
    DescribeCommon(t);
    t.field("rotZ", &CleanTool::rotZ).field("endSpr", &CleanTool::endSpr).field("enableObjs", &CleanTool::enableObjs);
}

void CleanTool::Start() {
    if (isRigBodyMode) {
        // dustHitTimes and dustRigs run parallel to dust. A null piece or one without a body still
        // gets an entry, a null one, so that index i means the same piece in all three.
        dustHitTimes.assign(dust.size(), 0.0f);
        dustRigs.clear();
        for (auto& piece : dust) {
            dustRigs.emplace_back(piece ? piece->GetComponent<Rigidbody2D>() : nullptr);
        }
    }
    if (IsSetup()) {
        // Captured before any drag tilts the tool to rotZ; EndDrag turns it back to this angle.
        startRotZ = Tool()->GetTransform().EulerAngles().z;
        // A tool shown before its first frame (StartCleanTool on an inactive tool) stays draggable.
        if (!isCleanStart) {
            ExtensionMethods::EnableDrag(Tool(), false);
        }
    }
    // Without defaultStart the tool waits until something else calls StartCleanTool or ShowTool.
    if (!defaultStart) {
        return;
    }
    if (isFirstMove) {
        // The parent is what slides in from startPos, and StartCleanTool is handed over by name to
        // follow the slide instead of being called here.
        ExtensionMethods::moveFromEffect(ParentOf(Tool()), startPos.get(), kEaseOutBack, kToolSlideTime, Tool(),
                                         "StartCleanTool");
    } else {
        StartCleanTool();
    }
}

// With a popup set, only the popup appears: isCleanStart is left alone, so a tool not yet started
// ignores drags until ShowTool is called.
void CleanTool::StartCleanTool() {
    if (GameObject* popup = myPopup.get()) {
        popup->SetActive(true);
    } else {
        ShowTool();
    }
}

void CleanTool::ShowTool() {
    // A completed tool cannot be reopened by a late call, such as one from a popup.
    if (m_completed) {
        return;
    }
    Tool()->SetActive(true);
    ExtensionMethods::VisibleObj(Tool(), true);
    isCleanStart = true;
    // endObj is where the hint hand and the arrow point: the first dust piece, or the first paste
    // piece if there is no dust. It may end up null, and then no hint is shown. The paste pieces
    // are collected only when dust is empty.
    endObj = nullptr;
    if (!dust.empty()) {
        endObj = dust.front();
    } else if (shamppastParent) {
        shampPastes = cleaning::Children(shamppastParent.get());
        endObj = shampPastes.empty() ? nullptr : shampPastes.front();
    }
    if (bloodParent) {
        // Matched by index with shampPastes when the finger rubs; the list may be shorter.
        bloods = cleaning::Children(bloodParent.get());
    }
    if (endObj) {
        ExtensionMethods::arrowhandAnim(hand.get(), Tool(), endObj.get(), kToolHintTime);
    }
    if (IsSetup()) {
        if (arrow && endObj) {
            ExtensionMethods::SetPosition(arrow.get(), endObj.get());
            arrow->SetActive(true);
        }
        ExtensionMethods::Active(enableObjs, true);
    }
}

void CleanTool::SetRotationZ(GameObject* obj, float z) {
    const glm::vec3 euler = obj->GetTransform().EulerAngles();
    ExtensionMethods::SetRotation(obj, euler.x, euler.y, z);
}

void CleanTool::BeginDrag() {
    if (!isCleanStart) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    if (IsSetup()) {
        cleaning::Show(arrow.get(), false);
    }
    curObj = Tool();
    // Taken before the tool follows the pointer or changes parent, because EndDrag puts it back
    // here.
    Pos = Tool()->GetTransform().Position();
    m_dragging = true;
    cleaning::Show(loader.get(), true);
    if (SettingsManager* sounds = Sounds()) {
        sounds->PlayParticleSnd(soundIndex);
    }
    if (isVibrate) {
        StartVibrate();
    }
    if (IsSetup()) {
        SetRotationZ(Tool(), rotZ);
    } else if (cleanId == 0) {
        SetRotationZ(Tool(), 0.0f);
    }
    if (cleanParticle) {
        cleanParticle->GetGameObject().SetActive(true);
    }
    if (dragSpr) {
        // The current sprite must be saved before dragSpr replaces it, or EndDrag would have
        // nothing to restore.
        mySpr = ExtensionMethods::GetSprite(Tool());
        ExtensionMethods::SetSprite(Tool(), dragSpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), true);
    }
    // Reach is measured from toolHit when there is one, so the working point can differ from the
    // tool's own position.
    curHitObj = toolHit ? toolHit.get() : Tool();
    if (GameObject* top = dragParent.get()) {
        // Parent and sibling index are both remembered, so the tool returns to the same place
        // among its siblings after being dragged under dragParent.
        childIndex = Tool()->GetTransform().SiblingIndex();
        Transform* parent = Tool()->GetTransform().Parent();
        tempParent = parent ? &parent->GetGameObject() : nullptr;
        Tool()->GetTransform().SetParent(&top->GetTransform(), true);
    }
}

void CleanTool::onDrag() {
    if (!isCleanStart) {
        return;
    }
    // The tool is moved first, so the pass below measures from its new position.
    ExtensionMethods::getMousePosition(Tool());
    GameObject* hit = curHitObj ? curHitObj.get() : Tool();
    if (isRigBodyMode) {
        KnockPass(hit);
    } else if (cleanId != 5) {
        // A pick-up tool only gathers where it is let go: rubbing would count its pieces as opacity.
        RubPass(hit);
    }
}

// Keeps scaleVal, which ProgressEndCheck tests, in step with the bar the player sees.
void CleanTool::SetProgress(float progress) {
    scaleVal = progress;
    cleaning::SetBar(bar.get(), progress);
}

// Fades every piece in reach by fadeValue per drag call: down normally, up in plus mode. With four
// pieces at opacity 1 and fadeValue 0.01, one hit takes the sum from 4 to 3.99, and progress
// becomes 1 - 3.99 / 4 = 0.0025.
void CleanTool::RubPass(GameObject* hit) {
    const float sign = isPlusMode ? 1.0f : -1.0f;
    const glm::vec2 from(hit->GetTransform().Position());
    // The summed opacity is kept up to date piece by piece, so a pass stays linear in the number of pieces.
    float sum = ExtensionMethods::getAlpha(dust);
    const auto count = static_cast<float>(dust.size());
    for (std::size_t i = 0; i < dust.size(); ++i) {
        const cleaning::PieceAt piece = cleaning::Look(dust[i].get(), from);
        const float alpha = piece.group ? piece.group->alpha : 0.0f;
        // Skips pieces with no canvas group, pieces already at their goal and pieces out of reach.
        // A distance exactly equal to hitValue is out of reach.
        if (!piece.group || (isPlusMode ? alpha >= 1.0f : alpha <= 0.0f) || piece.distance >= hitValue) {
            continue;
        }
        if (cleanParticle && !isParticleOnType) {
            cleanParticle->Emit(particleEmitRate);
        }
        EyeClose();
        sum += cleaning::AddAlpha(piece.group, sign * fadeValue);
        // The partner in dust1 fades the opposite way, so one picture gives way to another. dust1
        // may be shorter than dust; the pieces beyond its end have no partner.
        if (i < dust1.size()) {
            cleaning::AddAlpha(dust1[i].get(), -sign * fadeValue);
        }
        SetProgress(isPlusMode ? sum / count : 1.0f - sum / count);
        if (myPart) {
            // myPart appears as progress grows, except on a setup tool in plus mode, where it
            // disappears: at progress 0.25 its opacity is 0.75.
            ExtensionMethods::setAlpha(myPart.get(), IsSetup() && isPlusMode ? 1.0f - scaleVal : scaleVal);
        }
        ProgressEndCheck();
        // A finished tool is put away: the rest of this stroke must not count for it again.
        if (!isCleanStart) {
            return;
        }
    }
}

// A piece must be worn loose before it falls. Each call in reach adds fadeValue to its hit time,
// and the first call that finds the limit reached releases it: with fadeValue 0.25 and a limit of
// 0.5, the third call does. Progress is the share of pieces released, so one of four gives 0.25.
void CleanTool::KnockPass(GameObject* hit) {
    const glm::vec2 from(hit->GetTransform().Position());
    // dustRigs is filled in Start, so the second bound keeps the index valid if dust has a
    // different length by now.
    for (std::size_t i = 0; i < dust.size() && i < dustRigs.size(); ++i) {
        Rigidbody2D* body = dustRigs[i].get();
        // A piece without a body of its own cannot fall: it is never considered.
        if (!body || body->Simulated() || cleaning::Look(dust[i].get(), from).distance >= hitValue) {
            continue;
        }
        if (dustHitTimes[i] < rigBodyHitTime) {
            dustHitTimes[i] += fadeValue;
            continue;
        }
        body->SetSimulated(true);
        ++dustRigCount;
        SetProgress(static_cast<float>(dustRigCount) / static_cast<float>(dust.size()));
        StartCoroutine(ReleasePiece(static_cast<int>(i)));
        ProgressEndCheck();
        if (!isCleanStart) {
            return;
        }
    }
}

// Gives the piece a second to fall before hiding it. The index is looked up after the wait, in
// dust as it then stands.
Routine CleanTool::ReleasePiece(int index) {
    co_await WaitForSeconds{kReleaseTime};
    cleaning::Show(cleaning::At(dust, index, TypeName(), "dust").get(), false);
}

// Runs on release and also from ProgressEndCheck, in the middle of a stroke. It returns at once
// when isCleanStart is false, so the release that follows a completed stroke changes nothing.
void CleanTool::EndDrag() {
    if (!isCleanStart) {
        return;
    }
    if (cleanParticle) {
        cleanParticle->GetGameObject().SetActive(false);
    }
    if (dragSpr) {
        ExtensionMethods::SetSprite(Tool(), mySpr, 100.0f, true);
    }
    if (animator) {
        ExtensionMethods::EnableAnimation(animator.get(), false);
    }
    if (isVibrate) {
        CancenVibrate();
    }
    EyeOpen();
    if (SettingsManager* sounds = Sounds()) {
        sounds->StopSounds();
    }
    // Pos and tempParent are meaningful only after BeginDrag. When a drop completes the tool,
    // ProgressEndCheck can get here a second time, and the placement must not be repeated.
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    if (dragParent) {
        // The parent goes first, since the sibling index counts within it. A null tempParent puts
        // the tool back at the scene root.
        Tool()->GetTransform().SetParent(tempParent ? &tempParent->GetTransform() : nullptr, true);
        Tool()->GetTransform().SetSiblingIndex(childIndex);
    }
    Tool()->GetTransform().SetPosition(Pos);
    SetRotationZ(Tool(), IsSetup() ? startRotZ : 0.0f);
}

void CleanTool::ProgressEndCheck() {
    if (scaleVal < loadingend) {
        return;
    }
    // Must come before isCleanStart is cleared, or EndDrag would return early and leave the tool
    // tilted, reparented and sounding. In the finger phase the flag is already false, so this call
    // does nothing.
    EndDrag();
    scaleVal = 0.0f;
    if (!isPlusMode) {
        // Completion depends on loadingend, not on each piece reaching zero, so any opacity left
        // over is wiped here.
        ExtensionMethods::setAlpha(dust, 0.0f);
    }
    if (IsSetup() && endSpr) {
        ExtensionMethods::ChangSprite(Dragged(), endSpr);
    }
    if (dreamCtrl) {
        dreamCtrl->ShowDream();
    }
    if (IsSetup()) {
        if (SettingsManager* sounds = Sounds()) {
            sounds->RevealSnd();
        }
    }
    cleaning::Show(loader.get(), false);
    cleaning::SetBar(bar.get(), cleaning::kBarEmpty);
    ExtensionMethods::EnableDrag(Dragged(), false);
    // RubPass, KnockPass and EndDragZoom read this flag after the check to stop going through
    // pieces.
    isCleanStart = false;
    DoInvoke();
}

void CleanTool::BeginDragShamp(GameObject* obj) {
    if (!isCleanStart || !obj) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = obj;
    // The bottle's home position: a missed drop glides back to it, and a successful one is reset
    // to it while hidden.
    Pos = MissedDrop::DragStart(obj);
    m_dragging = true;
}

void CleanTool::onDragShamp() {
    if (isCleanStart && m_dragging && curObj) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void CleanTool::EndDragShamp() {
    if (!isCleanStart || !m_dragging || !curObj) {
        return;
    }
    m_dragging = false;
    GameObject* bottle = curObj.get();
    // A setup tool wants the bottle near endObj, the other type near the paste parent. With no
    // target, the drop counts as a miss.
    GameObject* target = IsSetup() ? endObj.get() : shamppastParent.get();
    const bool dropped = target && ExtensionMethods::getDistance(bottle, target) < hitValue;
    if (dropped) {
        ExtensionMethods::EnableDrag(bottle, false);
        ExtensionMethods::VisibleObj(bottle, false);
        if (SettingsManager* sounds = Sounds()) {
            sounds->DropSnd();
        }
    }
    if (SettingsManager* sounds = Sounds()) {
        sounds->StopSounds();
    }
    if (dropped) {
        bottle->GetTransform().SetPosition(Pos);
        StartCoroutine(ApplyPaste());
    } else {
        MissedDrop::GlideHome(bottle, Pos);
    }
}

// Waits for the paste to grow, then shows the bottle again at home, no longer draggable. DoInvoke
// then opens the finger phase if cleanId is 1, and otherwise completes the tool.
Routine CleanTool::ApplyPaste() {
    co_await cleaning::GrowPastes(animShamp.get(), shampPastes, kToolPasteTime);
    isCleanStart = false;
    if (GameObject* bottle = curObj.get()) {
        ExtensionMethods::VisibleObj(bottle, true);
        ExtensionMethods::EnableDrag(bottle, false);
    }
    cleaning::Show(animShamp.get(), false);
    DoInvoke();
}

void CleanTool::BeginDragfinger() {
    // The finger phase has its own flag because isCleanStart is already false by the time it
    // opens.
    if (!m_fingerOpen) {
        return;
    }
    if (SettingsManager* sounds = Sounds()) {
        sounds->PlayParticleSnd(soundIndex);
    }
    if (isVibrate) {
        StartVibrate();
    }
    cleaning::Show(runObj.get(), false);
    cleaning::Show(loader.get(), true);
    cleaning::Show(arrow.get(), false);
}

void CleanTool::onDragFinger() {
    // Rubbing after the finger phase has completed would complete it, and fire OnComplete, again.
    if (!m_fingerOpen) {
        return;
    }
    // runObj serves as the finger: it follows the pointer and distances are measured from it,
    // although BeginDragfinger has turned it off.
    GameObject* finger = runObj.get();
    ExtensionMethods::getMousePosition(finger);
    for (std::size_t i = 0; i < shampPastes.size(); ++i) {
        GameObject* piece = shampPastes[i].get();
        if (ExtensionMethods::getAlpha(piece) <= 0.0f) {
            continue;
        }
        if (ExtensionMethods::getDistance(finger, piece) < kToolFingerReach) {
            cleaning::AddAlpha(piece, -fadeValue);
            // The matching piece under bloodParent fades along with the paste, by the same amount.
            if (i < bloods.size()) {
                cleaning::AddAlpha(bloods[i].get(), -fadeValue);
            }
            SetProgress(cleaning::OpacityProgress(shampPastes, false));
        }
        ProgressEndCheck();
        if (!m_fingerOpen) {
            return;
        }
    }
}

void CleanTool::EndDragFinger() {
    if (SettingsManager* sounds = Sounds()) {
        sounds->StopSounds();
    }
    // The finger phase starts vibrating; without this it would go on for its full ten seconds.
    if (isVibrate) {
        CancenVibrate();
    }
}

// Handles the pick-up tool, cleanId 5, which gathers on release. Each piece adds an equal share to
// scaleVal, so progress carries over between drops: with four pieces, gathering three gives 0.75.
void CleanTool::EndDragZoom() {
    if (cleanId != 5 || !isCleanStart) {
        return;
    }
    GameObject* tool = Dragged();
    const float share = dust.empty() ? 0.0f : 1.0f / static_cast<float>(dust.size());
    for (auto& entry : dust) {
        GameObject* piece = entry.get();
        // Gathered pieces are switched off, so the ActiveSelf test keeps one from being counted
        // again by a later drop.
        if (piece && piece->ActiveSelf() && ExtensionMethods::getDistance(tool, piece) < hitValue) {
            piece->SetActive(false);
            if (rewP) {
                ExtensionMethods::SetPosition(&rewP->GetGameObject(), piece);
                rewP->Play();
            }
            if (SettingsManager* sounds = Sounds()) {
                sounds->RevealSnd();
            }
            SetProgress(scaleVal + share);
            cleaning::Show(loader.get(), true);
        }
        ProgressEndCheck();
        if (!isCleanStart) {
            return;
        }
    }
}

// Ends the current phase whatever its progress; with cleanId 1 that only opens the finger phase.
void CleanTool::LevelEnd() {
    DoInvoke();
}

void CleanTool::DoInvoke() {
    if (m_completed) {
        return;
    }
    if (cleanId == 1) {
        // Changing the id makes the next call fall through to completion instead of opening the
        // finger phase again.
        cleanId = 2;
        if (!shampPastes.empty()) {
            ExtensionMethods::SetPositionAndVisible(arrow.get(), shampPastes.front().get(), true);
        }
        ExtensionMethods::EnableDrag(shamppastParent.get(), true);
        if (!IsSetup()) {
            ExtensionMethods::EnableDrag(Tool(), false);
        }
        m_fingerOpen = true;
        return;
    }
    // Set before OnComplete fires, so a listener that calls back into DoInvoke or ShowTool finds
    // the tool finished.
    m_completed = true;
    m_fingerOpen = false;
    isCleanStart = false;
    ExtensionMethods::EnableDrag(Tool(), false);
    // Without isLastHide the tool stays where it is and isLastMove has no effect.
    if (!isLastHide) {
        DoInvoke1();
    } else if (isLastMove) {
        GameObject* parent = ParentOf(Tool());
        // OnComplete is not fired directly on this path: DoInvoke1 is handed to the slide by name.
        ExtensionMethods::moveToEffect(parent, parent, startPos.get(), kEaseInBack, kToolSlideTime, Tool(),
                                       "DoInvoke1");
    } else {
        cleaning::Show(IsSetup() ? Tool() : Dragged(), false);
        DoInvoke1();
    }
}

// Has no guard of its own; the once-only rule rests on m_completed in DoInvoke.
void CleanTool::DoInvoke1() {
    OnComplete.Invoke();
}

void CleanTool::LevelFinished1() {
    cleaning::ShowFinish(nextBtn.get(), moreBtn.get(), hAd.get());
}

void CleanTool::StartVibrate() {
    // Vibration counts as on until the player's setting says otherwise, since a missing entry
    // reads as 1.
    if (Prefs::GetInt(PrefKeys::kVibrate, 1) == 1) {
        Vibration::Vibrate(kVibrateMs);
    }
}

void CleanTool::CancenVibrate() {
    Vibration::Cancel();
}

// RubPass calls this for every piece it fades, so eyes that are already closed are skipped.
void CleanTool::EyeClose() {
    for (auto& eye : eyes) {
        if (eye && !eye->isEyeClose) {
            eye->CloseEye();
        }
    }
}

void CleanTool::EyeOpen() {
    for (auto& eye : eyes) {
        if (eye && eye->isEyeClose) {
            eye->OpenEye();
        }
    }
}

} // namespace sudsy
