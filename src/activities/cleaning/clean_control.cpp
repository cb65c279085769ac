/*
 * Runs a cleaning activity as a sequence of tools, each handed out, used until its progress is
 * full and then put away. StartClean turns the order string into tool ids and hands out the first
 * tool or its icon. The drag handlers then move the tool and change the pieces, ProgressEndCheck
 * or ApplyPaste closes the step, and checkCleaningEnd hands out the next tool or ends the run
 * through DoInvoke. They share curStep, a position in the order, curID, the id of the tool in use,
 * and the rub flags, which decide which tools respond.
 */
#include "activities/cleaning/clean_control.h"

#include "activities/cleaning/cleaning_support.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/settings_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace sudsy {
namespace {

// Passed to the lookups together with a field name, and put into the exception text for a bad
// order.
constexpr const char* kName = "CleanControl";
constexpr float kToolPop = 0.7f;
constexpr float kPanelPop = 1.0f;
constexpr float kBottleReach = 7.0f;
constexpr float kPasteTime = 0.5f;
constexpr float kFingerReach = 1.0f;
constexpr float kFingerStep = 0.01f;
constexpr float kPickUpReach = 1.5f;
constexpr int kRubParticles = 3;

} // namespace

// The quoted strings are the names the registry holds, whatever the C++ members are called, so
// renaming a member must leave its string alone.
void CleanControl::describe(TypeInfo<CleanControl>& t) {
    t.field("hand", &CleanControl::hand)
        .field("loader", &CleanControl::loader)
        .field("bar", &CleanControl::bar)
        .field("runObj", &CleanControl::runObj)
        .field("panel", &CleanControl::panel)
        .field("nextBtn", &CleanControl::nextBtn)
        .field("moreBtn", &CleanControl::moreBtn)
        .field("hAd", &CleanControl::hAd)
        .field("shamppastParent", &CleanControl::shamppastParent)
        .field("animShamp", &CleanControl::animShamp)
        .field("rewP", &CleanControl::rewP)
        .field("cleaningOrder", &CleanControl::cleaningOrder)
        .field("cleanId", &CleanControl::cleanId)
        .field("isIconClean", &CleanControl::isIconClean)
        .field("isPopupAvailable", &CleanControl::isPopupAvailable)
        .field("isDefaultStart", &CleanControl::isDefaultStart)
        .field("isLastHide", &CleanControl::isLastHide)
        .field("soundIds", &CleanControl::soundIds)
        .field("fadeValues", &CleanControl::fadeValues)
        .field("hitValues", &CleanControl::hitValues)
        .field("isParticleOnTypes", &CleanControl::isParticleOnTypes)
        .field("dustMinus", &CleanControl::dustMinus)
        .field("dustMinus1", &CleanControl::dustMinus1)
        .field("dustMinus2", &CleanControl::dustMinus2)
        .field("dustPlus", &CleanControl::dustPlus)
        .field("shampMinus", &CleanControl::shampMinus)
        .field("cleanObjs", &CleanControl::cleanObjs)
        .field("cleanObjHit", &CleanControl::cleanObjHit)
        .field("cleanObjAnimators", &CleanControl::cleanObjAnimators)
        .field("cleanIconBtn", &CleanControl::cleanIconBtn)
        .field("popups", &CleanControl::popups)
        .field("cleanParticles", &CleanControl::cleanParticles)
        .field("cleanObjDragSprs", &CleanControl::cleanObjDragSprs)
        .field("rub", &CleanControl::rub)
        .field("OnComplete", &CleanControl::OnComplete)
        .method("StartClean", &CleanControl::StartClean)
        .method("EnableObj", &CleanControl::EnableObj)
        .method("EnableBtn", &CleanControl::EnableBtn)
        .method("BeginDrag", &CleanControl::BeginDrag)
        .method("onDrag", &CleanControl::onDrag)
        .method("EndDrag", &CleanControl::EndDrag)
        .method("BeginDragShamp", &CleanControl::BeginDragShamp)
        .method("onDragShamp", &CleanControl::onDragShamp)
        .method("EndDragShamp", &CleanControl::EndDragShamp)
        .method("onDragFinger", &CleanControl::onDragFinger)
        .method("EndDragZoom", &CleanControl::EndDragZoom)
        .method("LevelEnd", &CleanControl::LevelEnd)
        .method("LevelFinished", &CleanControl::LevelFinished)
        .method("DoInvoke", &CleanControl::DoInvoke);
}

// The tools are hidden before StartClean, which may show the first one; the other way round that
// tool would vanish again. Without isDefaultStart the run waits for an outside call to StartClean.
void CleanControl::Start() {
    ExtensionMethods::Active(cleanObjs, false);
    if (isDefaultStart) {
        StartClean();
    }
}

// Turns a position in the order into a tool id: with the order "310", step 0 gives 3. Most arrays
// here are indexed by id, not by step.
int CleanControl::OrderAt(int step) const {
    return cleaning::At(cleanOrderAry, step, kName, "cleaningOrder");
}

// False for a negative id or one past the end of rub, so handlers may ask about any id, even while
// rub is empty.
bool CleanControl::Rubbing(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < rub.size() && rub[id];
}

// Begins at the current curStep, which is not reset here but in checkCleaningEnd once the order is
// used up.
void CleanControl::StartClean() {
    if (GameObject* panelObject = GameObject::Find("SettingPanel")) {
        settingMngr = panelObject->GetComponent<SettingsManager>();
    }
    m_running = true;
    m_pasteApplied = false;
    cleanOrderAry.clear();
    for (std::size_t k = 0; k < cleaningOrder.size(); ++k) {
        const char digit = cleaningOrder[k];
        // Each character is one tool, so ids run from 0 to 9 and "130" becomes 1, 3, 0. A
        // separator such as a comma throws too.
        if (digit < '0' || digit > '9') {
            throw std::invalid_argument(std::string(kName) + ".cleaningOrder[" + std::to_string(k) + "] '" + digit +
                                        "' is not a tool id");
        }
        cleanOrderAry.push_back(digit - '0');
    }
    if (!cleanOrderAry.empty()) {
        // One lowered flag for each tool; EnableObj raises a tool's flag when it is handed out.
        rub.assign(cleanObjs.size(), false);
        curID = OrderAt(curStep);
    }
    // Collected once per run; ApplyPaste grows these pieces and onDragFinger rubs them away.
    shampPastes = cleaning::Children(shamppastParent.get());
    if (cleanOrderAry.empty()) {
        // No tool to hand out: the step is over as soon as it begins.
        checkCleaningEnd();
        return;
    }
    // With icons, only the icon of the current step is made draggable here, and the tool appears
    // when EnableObj is called for it. Without icons the tool is handed out at once.
    if (isIconClean) {
        EnableBtn();
        ExtensionMethods::popUp(panel.get(), 0.0f, 1.0f, kPanelPop);
        for (auto& icon : cleanIconBtn) {
            ExtensionMethods::popUp(icon.get(), 0.0f, 1.0f, kPanelPop);
        }
    } else {
        EnableObj(OrderAt(curStep));
    }
}

void CleanControl::EnableBtn() {
    // All icons are switched off first, so the one of the previous step does not stay draggable
    // beside the new one.
    ExtensionMethods::EnableDrag(cleanIconBtn, false);
    ExtensionMethods::EnableDrag(cleaning::At(cleanIconBtn, OrderAt(curStep), kName, "cleanIconBtn").get(), true);
}

// Takes a tool id, not a step.
void CleanControl::EnableObj(int n) {
    GameObject* tool = cleaning::At(cleanObjs, n, kName, "cleanObjs").get();
    cleaning::Show(tool, true);
    ExtensionMethods::EnableDrag(tool, true);
    ExtensionMethods::popUp(tool, 0.0f, 1.0f, kToolPop);
    // From here on the drag handlers accept this tool; until then they ignore it even if it is
    // visible.
    cleaning::At(rub, n, kName, "rub") = true;
    if (isIconClean) {
        // The icon has done its work for this step, so it stops being draggable while the tool is
        // out.
        ExtensionMethods::EnableDrag(cleaning::At(cleanIconBtn, n, kName, "cleanIconBtn").get(), false);
    }
    if (SettingsManager* sounds = settingMngr.get()) {
        sounds->BtnClickSnd();
    }
    if (isPopupAvailable) {
        cleaning::Show(cleaning::Optional(popups, n).get(), true);
    }
}

// The object's name is its tool id: one named "3" is tool 3. NameCheck has to come before
// std::stoi, which throws on a name that does not start with a number.
void CleanControl::BeginDrag(GameObject* obj) {
    // The flag of the dragged tool's own id: a tool handed out by any step of the order can be taken.
    if (!obj || !ExtensionMethods::NameCheck(obj) || !Rubbing(std::stoi(obj->Name()))) {
        return;
    }
    // Read before anything changes: a short array stops the drag before it begins.
    const int sound = cleaning::At(soundIds, curStep, kName, "soundIds");
    ExtensionMethods::HideHand(hand.get());
    curID = std::stoi(obj->Name());
    curObj = obj;
    // The place EndDrag puts the tool back to.
    Pos = obj->GetTransform().Position();
    m_dragging = true;
    cleaning::Show(loader.get(), true);
    if (SettingsManager* sounds = settingMngr.get()) {
        sounds->PlayParticleSnd(sound);
    }
    if (curID == 0) {
        ExtensionMethods::SetRotation(obj, 0.0f, 0.0f, 0.0f);
    }
    if (ParticleSystem* particle = cleaning::Optional(cleanParticles, curID).get()) {
        particle->GetGameObject().SetActive(true);
    }
    if (auto sprite = cleaning::Optional(cleanObjDragSprs, curID)) {
        // The resting sprite is saved before it is replaced; EndDrag restores it under the same
        // condition.
        mySpr = ExtensionMethods::GetSprite(obj);
        ExtensionMethods::SetSprite(obj, sprite, 100.0f, true);
    }
    if (GameObject* animated = cleaning::Optional(cleanObjAnimators, curID).get()) {
        ExtensionMethods::EnableAnimation(animated, true);
    }
    // Distances are measured from the tool's own hit object where it has one, otherwise from the
    // tool itself.
    GameObject* ownHit = cleaning::Optional(cleanObjHit, curID).get();
    curObjHit = ownHit ? ownHit : obj;
}

// Keeps the number ProgressEndCheck tests and the bar on screen in step; scaleVal should rise
// through here.
void CleanControl::SetProgress(float progress) {
    scaleVal = progress;
    cleaning::SetBar(bar.get(), progress);
}

void CleanControl::onDrag() {
    if (!Rubbing(curID) || !m_dragging) {
        return;
    }
    ExtensionMethods::getMousePosition(curObj.get());
    // With any other cleanId the tool still follows the pointer, but dragging changes no pieces.
    if (cleanId != 0) {
        return;
    }
    switch (curID) {
    case 0:
        RubPass(dustMinus, nullptr, false);
        break;
    case 1:
        RubPass(dustMinus1, nullptr, false);
        break;
    case 3:
        // Fades the dustPlus pieces in while the shampMinus piece of the same index fades out;
        // tool 4 later fades dustPlus out again.
        RubPass(dustPlus, &shampMinus, true);
        break;
    case 4:
        RubPass(dustPlus, nullptr, false);
        break;
    case 5:
        RubPass(dustMinus2, nullptr, false);
        break;
    default:
        // Tools without a group of their own follow the finger only.
        break;
    }
}

// Changes each unfinished piece within reach by one step and derives progress from the mean
// opacity. With four pieces summing to 3.0, fading out gives 1 - 3/4 = 0.25; fading in from a sum
// of 1.0 also gives 0.25. An empty list never enters the loop, so nothing is divided by zero.
void CleanControl::RubPass(std::vector<Ref<GameObject>>& pieces, std::vector<Ref<GameObject>>* partners, bool fadeIn) {
    // Copied because the checks below ask about the tool this pass began with, whatever happens to
    // curID meanwhile.
    const int id = curID;
    const float reach = cleaning::At(hitValues, id, kName, "hitValues");
    const float step = cleaning::At(fadeValues, id, kName, "fadeValues");
    ParticleSystem* particle = cleaning::Optional(cleanParticles, id).get();
    GameObject* hit = curObjHit ? curObjHit.get() : curObj.get();
    const glm::vec2 from(hit->GetTransform().Position());
    // The summed opacity is kept up to date piece by piece, so a pass stays linear in the number of pieces.
    float sum = ExtensionMethods::getAlpha(pieces);
    const auto count = static_cast<float>(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const cleaning::PieceAt piece = cleaning::Look(pieces[i].get(), from);
        const float alpha = piece.group ? piece.group->alpha : 0.0f;
        // Pieces already at their final opacity, or without a group, are passed over, so they emit
        // no particles.
        if (!piece.group || (fadeIn ? alpha >= 1.0f : alpha <= 0.0f)) {
            continue;
        }
        if (piece.distance < reach) {
            if (particle && !cleaning::At(isParticleOnTypes, id, kName, "isParticleOnTypes")) {
                particle->Emit(kRubParticles);
            }
            // Relies on AddAlpha returning the change it made, which keeps sum equal to the real
            // total.
            sum += cleaning::AddAlpha(piece.group, fadeIn ? step : -step);
            if (partners) {
                // Paired by index, so shampMinus needs an entry for every piece that can be
                // reached.
                cleaning::AddAlpha(cleaning::At(*partners, static_cast<long>(i), kName, "shampMinus").get(), -step);
            }
            SetProgress(fadeIn ? sum / count : 1.0f - sum / count);
        }
        // Checked after each piece, so the step can end in the middle of a pass.
        ProgressEndCheck();
        // The step is over: the rest of this stroke belongs to no tool.
        if (!Rubbing(id)) {
            return;
        }
    }
}

// Closes the current step once progress reaches kToolDone; below that it does nothing, so callers
// may call it freely.
void CleanControl::ProgressEndCheck() {
    if (scaleVal < cleaning::kToolDone) {
        return;
    }
    // Must come before the flag is lowered: EndDrag returns at once for a tool whose flag is down,
    // and the tool would keep its dragged position and sprite.
    EndDrag();
    ++curStep;
    if (Rubbing(curID)) {
        rub[static_cast<std::size_t>(curID)] = false;
    }
    m_pasteApplied = false;
    // Left at its old value, this would end the next step at its first check.
    scaleVal = 0.0f;
    cleaning::Show(loader.get(), false);
    cleaning::SetBar(bar.get(), cleaning::kBarEmpty);
    cleaning::Show(curObj.get(), false);
    checkCleaningEnd();
}

// Expects curStep to be advanced already. In an order of three tools, 2 hands out the last one and
// 3 ends the run.
void CleanControl::checkCleaningEnd() {
    if (static_cast<std::size_t>(curStep) < cleanOrderAry.size()) {
        if (isIconClean) {
            EnableBtn();
        } else {
            EnableObj(OrderAt(curStep));
        }
        return;
    }
    // Lets a later StartClean begin again with the first tool.
    curStep = 0;
    DoInvoke();
    ExtensionMethods::popUp(panel.get(), 1.0f, 0.0f, kPanelPop);
}

// Runs on release and also from ProgressEndCheck. When the step ended in mid-drag, the release
// that follows finds the flag down and changes nothing.
void CleanControl::EndDrag() {
    if (!Rubbing(curID)) {
        return;
    }
    if (ParticleSystem* particle = cleaning::Optional(cleanParticles, curID).get()) {
        particle->GetGameObject().SetActive(false);
    }
    if (SettingsManager* sounds = settingMngr.get()) {
        sounds->StopSounds();
    }
    // Finger rubbing gets here without starting a drag, so there is no fresh Pos to return to;
    // particles and sounds are stopped all the same.
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    GameObject* tool = curObj.get();
    if (!tool) {
        return;
    }
    tool->GetTransform().SetPosition(Pos);
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, 0.0f);
    if (cleaning::Optional(cleanObjDragSprs, curID)) {
        ExtensionMethods::SetSprite(tool, mySpr, 100.0f, true);
    }
    if (GameObject* animated = cleaning::Optional(cleanObjAnimators, curID).get()) {
        ExtensionMethods::EnableAnimation(animated, false);
    }
}

// Takes up a bottle without showing the loader or playing a sound, since pouring has no gradual
// progress. Pos comes from MissedDrop because a miss hands it back to GlideHome.
void CleanControl::BeginDragShamp(GameObject* obj) {
    if (!obj || !ExtensionMethods::NameCheck(obj) || !Rubbing(std::stoi(obj->Name()))) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    curID = std::stoi(obj->Name());
    curObj = obj;
    Pos = MissedDrop::DragStart(obj);
    m_dragging = true;
}

void CleanControl::onDragShamp() {
    if (m_dragging && Rubbing(curID)) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void CleanControl::EndDragShamp() {
    if (!m_dragging || !Rubbing(curID) || !curObj) {
        return;
    }
    m_dragging = false;
    GameObject* bottle = curObj.get();
    // Counts as a drop only below kBottleReach: a distance of 6.9 pours, 7.0 is a miss.
    const bool dropped = shamppastParent && ExtensionMethods::getDistance(bottle, shamppastParent.get()) < kBottleReach;
    if (SettingsManager* sounds = settingMngr.get()) {
        sounds->StopSounds();
    }
    if (SettingsManager* sounds = settingMngr.get()) {
        sounds->DropSnd();
    }
    if (!dropped) {
        // The bottle's flag stays up and the step stays open, so it can be picked up again.
        MissedDrop::GlideHome(bottle, Pos);
        return;
    }
    // Put back before it is hidden, so that it is at its starting place when next shown.
    bottle->GetTransform().SetPosition(Pos);
    ExtensionMethods::EnableDrag(bottle, false);
    bottle->SetActive(false);
    StartCoroutine(ApplyPaste());
}

Routine CleanControl::ApplyPaste() {
    // Kept across the wait below, during which another drag could change curID.
    const int bottleId = curID;
    co_await cleaning::GrowPastes(animShamp.get(), shampPastes, kPasteTime);
    // The step advances only after the pastes have grown, and without ProgressEndCheck, because a
    // bottle never fills the bar.
    ++curStep;
    // The bottle's step is over: its flag would otherwise let it be taken again.
    if (Rubbing(bottleId)) {
        rub[static_cast<std::size_t>(bottleId)] = false;
    }
    // Opens onDragFinger for the step that follows; ProgressEndCheck closes it again.
    m_pasteApplied = true;
    cleaning::Show(animShamp.get(), false);
    checkCleaningEnd();
}

// Rubs the pastes away with runObj on behalf of the current step's tool. That tool's flag must be
// up, so with icons nothing happens until EnableObj has been called for it.
void CleanControl::onDragFinger() {
    if (!m_pasteApplied || static_cast<std::size_t>(curStep) >= cleanOrderAry.size()) {
        return;
    }
    const int id = OrderAt(curStep);
    if (!Rubbing(id)) {
        return;
    }
    // No BeginDrag precedes this, so the current tool is set here; ProgressEndCheck lowers its
    // flag and hides its object.
    curID = id;
    curObj = cleaning::At(cleanObjs, id, kName, "cleanObjs");
    GameObject* finger = runObj.get();
    ExtensionMethods::getMousePosition(finger);
    cleaning::Show(loader.get(), true);
    for (auto& entry : shampPastes) {
        GameObject* piece = entry.get();
        if (ExtensionMethods::getAlpha(piece) <= 0.0f) {
            continue;
        }
        if (ExtensionMethods::getDistance(finger, piece) < kFingerReach) {
            // At 0.01 a touch, a fully opaque paste takes about a hundred touches to clear.
            cleaning::AddAlpha(piece, -kFingerStep);
            SetProgress(cleaning::OpacityProgress(shampPastes, false));
        }
        ProgressEndCheck();
        if (!Rubbing(id)) {
            return;
        }
    }
}

// Removes whole pieces on release instead of fading them while dragging. It has to run before
// EndDrag, which moves the tool back to Pos and so away from the pieces being measured.
void CleanControl::EndDragZoom() {
    if (cleanId != 5 || curID != 0 || !Rubbing(0)) {
        return;
    }
    GameObject* tool = curObj.get();
    // Each piece is worth an equal part of the bar: 0.125 with eight pieces.
    const float share = dustMinus.empty() ? 0.0f : 1.0f / static_cast<float>(dustMinus.size());
    for (auto& entry : dustMinus) {
        GameObject* piece = entry.get();
        // A piece already picked up is inactive, so it cannot add its share twice.
        if (piece && piece->ActiveSelf() && ExtensionMethods::getDistance(tool, piece) < kPickUpReach) {
            piece->SetActive(false);
            if (rewP) {
                ExtensionMethods::SetPosition(&rewP->GetGameObject(), piece);
                rewP->Play();
            }
            if (SettingsManager* sounds = settingMngr.get()) {
                sounds->RevealSnd();
            }
            SetProgress(scaleVal + share);
            cleaning::Show(loader.get(), true);
        }
        ProgressEndCheck();
        if (!Rubbing(0)) {
            return;
        }
    }
}

// Ends the run early from outside. The check also keeps the panel from being closed a second time
// after the order has finished by itself.
void CleanControl::LevelEnd() {
    if (!m_running) {
        return;
    }
    DoInvoke();
    ExtensionMethods::popUp(panel.get(), 1.0f, 0.0f, kPanelPop);
}

void CleanControl::LevelFinished() {
    cleaning::ShowFinish(nextBtn.get(), moreBtn.get(), hAd.get());
}

void CleanControl::DoInvoke() {
    // Once per run of the order: LevelEnd after the end, or a second end, must not fire OnComplete again.
    if (!m_running) {
        return;
    }
    // Lowered before OnComplete fires, so a listener calling LevelEnd finds the run over, and one
    // calling StartClean starts a run that this method does not cancel.
    m_running = false;
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    // Hiding comes before the event, so listeners may find this object already inactive.
    if (isLastHide) {
        GetGameObject().SetActive(false);
    }
    OnComplete.Invoke();
}

} // namespace sudsy
