/*
 * Runs a level along two separate counters: stepCount walks through objs, and activityCount walks
 * through activities. GotoNextstep puts the arrow on the next object until objs runs out, then
 * LevelFinished1 stores progress and shows the next button. An activity can start a tween that
 * calls GotoActivity when it ends, which is how a sequence drives itself. Dragging keeps its own
 * state: BeginDrag notes the object, its place and its parent, and onDrag and EndDrag rely on
 * those, so they must follow it.
 */
#include "flow/scene_activity.h"

#include <algorithm>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "platform/data/config_check.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/ease.h"

namespace sudsy {
namespace {

// The highest grade whose finish opens another: finishing grade 2 opens 3, finishing grade 3 opens
// none.
constexpr int kLastGradeWithNext = 2;
constexpr int kDoorClip = 1;
constexpr const char* kTitleScene = "HomeTitle";
// Tweens find the method by this string, so it must stay equal to the name registered in describe;
// the same goes for the callback names in opendoor.
constexpr const char* kChain = "GotoActivity";

} // namespace

void SceneActivity::describe(TypeInfo<SceneActivity>& t) {
    t.field("objs", &SceneActivity::objs)
        .doc("the step objects in order: only the current one takes touches, the arrow sits on it")
        .field("arrow", &SceneActivity::arrow)
        .doc("the hint arrow put on the current step object")
        .field("hand", &SceneActivity::hand)
        .doc("the hand hint")
        .field("popups", &SceneActivity::popups)
        .doc("the start-up pop-up of each grade (and the pop-up of each step for ShowPopup)")
        .field("nextBtn", &SceneActivity::nextBtn)
        .doc("shown when the level finishes")
        .field("winParticle", &SceneActivity::winParticle)
        .doc("shown when the level finishes")
        .field("isFinalLevel", &SceneActivity::isFinalLevel, false)
        .doc("finishing records the card in \"levelFin\" and opens the next card in \"level\"")
        .field("bg", &SceneActivity::bg)
        .doc("the background image that takes the grade's sprite")
        .field("bgSprs", &SceneActivity::bgSprs)
        .doc("the background sprite of each grade")
        .field("startPos", &SceneActivity::startPos)
        .doc("where MoveObj and MoveToObj fly objects from")
        .field("moveTime", &SceneActivity::moveTime, 1.0f)
        .doc("Seconds of the fly-ins and fly-outs.")
        .field("activities", &SceneActivity::activities)
        .doc("the events GotoActivity fires in turn")
        .field("Doors", &SceneActivity::Doors)
        .doc("Two UI images whose fill amounts run like door leaves.")
        .field("dragEndObj", &SceneActivity::dragEndObj)
        .field("hitValue", &SceneActivity::hitValue, 1.0f)
        .doc("A drop lands when the dragged object is closer than this (world units, 2D) to dragEndObj.")
        .field("dragParent", &SceneActivity::dragParent)
        .doc("The object a dragged object hangs under while dragged (so it draws above the rest).")
        .method("EnableObj", &SceneActivity::EnableObj)
        .method("GotoNextstep", &SceneActivity::GotoNextstep)
        .method("LevelFinished1", &SceneActivity::LevelFinished1)
        .method("ShowPopup", &SceneActivity::ShowPopup)
        .method("GotoActivity", &SceneActivity::GotoActivity)
        .doc("Fires activities[activityCount] and moves on to the next.")
        .method("MoveObj", &SceneActivity::MoveObj)
        .method("MoveObjWithFun", &SceneActivity::MoveObjWithFun)
        .method("MoveToObj", &SceneActivity::MoveToObj)
        .method("MoveToObjWithFun", &SceneActivity::MoveToObjWithFun)
        .method("ShowObj", &SceneActivity::ShowObj)
        .method("ShowObjWithFun", &SceneActivity::ShowObjWithFun)
        .method("HideObj", &SceneActivity::HideObj)
        .method("HideObjWithFun", &SceneActivity::HideObjWithFun)
        .method("PlayParticleSound", &SceneActivity::PlayParticleSound)
        .method("StopSounds", &SceneActivity::StopSounds)
        .method("opendoor", &SceneActivity::opendoor)
        .doc("One-shot sound, both door leaves run their fill from 1 to 0 in 1 s, then \"HomeTitle\".")
        .method("FillUpdate", &SceneActivity::FillUpdate)
        .doc("Fill of Doors[0] and Doors[1] (door leaf value updates).")
        .method("FillUpdate1", &SceneActivity::FillUpdate1)
        .method("LoadHome", &SceneActivity::LoadHome)
        .method("LoadScene", &SceneActivity::LoadScene)
        .namesScene()
        .method("BeginDrag", &SceneActivity::BeginDrag)
        .method("onDrag", &SceneActivity::onDrag)
        .method("EndDrag", &SceneActivity::EndDrag)
        .doc("A drop closer than hitValue to dragEndObj plays the drop sound and puts the object away; with a "
             "dragParent the object then goes back under its parent, to where the drag began, unrotated.")
        .about("The sequencer of a level scene. Steps: only the current step object takes touches, the arrow sits on "
               "it, GotoNextstep moves on and the last step finishes the level. Activities: GotoActivity fires the "
               "configured events in turn; the chaining operations (MoveObjWithFun, ShowObjWithFun, ...) call "
               "GotoActivity again when their tween completes, so fly-ins, pop-ups and hides run one after another.  "
               "Finishing in a final level records progress in \"levelFin\" and \"level\". The start-up pop-up and "
               "background follow the stored grade. Configured arrays (popups, bgSprs, activities, Doors) are indexed "
               "without cross-checks: a short one stops the running operation.");
}

void SceneActivity::validate(const SceneActivity& c, ConfigCheck& check) {
    check.PerGrade("popups", c.popups.size(), PrefKeys::kGradeCount);
    // Start reads bgSprs only when there is a background to put a sprite on, so a scene without
    // one needs no sprites.
    if (c.bg) {
        check.PerGrade("bgSprs", c.bgSprs.size(), PrefKeys::kGradeCount);
    }
    // opendoor uses entries 0 and 1, so checking index 1 covers both. An empty list is accepted as
    // a level without doors.
    if (!c.Doors.empty()) {
        check.Index("Doors", "door", 1, {}, c.Doors.size());
    }
}

void SceneActivity::Start() {
    stepCount = 0;
    EnableObj();
    const int grade = CommonManager::Grade();
    // All pop-ups are switched off first, so whichever ones the scene left active, just the one
    // for the stored grade is showing. The index here is the grade, while ShowPopup uses the step
    // in the same list.
    if (!popups.empty()) {
        ExtensionMethods::Active(popups, false);
        ConfigAt(popups, grade, "SceneActivity.popups", "grade")->SetActive(true);
    }
    if (GameObject* background = bg.get()) {
        const auto& sprite = ConfigAt(bgSprs, grade, "SceneActivity.bgSprs", "grade");
        ExtensionMethods::SetSprite(background, sprite, 100.0f, true);
    }
}

// Expects stepCount to be a valid index into objs, which Start and GotoNextstep ensure. The early
// return covers levels that have no step objects.
void SceneActivity::EnableObj() {
    if (objs.empty()) {
        return;
    }
    ExtensionMethods::EnableDrag(objs, false);
    ExtensionMethods::SetPositionAndVisible(arrow.get(), ConfigAt(objs, stepCount, "SceneActivity.objs", "step").get(),
                                            true);
}

// With three step objects the first two calls move to indices 1 and 2, and the third makes
// stepCount 3 and finishes the level. With no step objects the first call finishes it.
void SceneActivity::GotoNextstep() {
    ++stepCount;
    if (stepCount < static_cast<int>(objs.size())) {
        EnableObj();
    } else {
        LevelFinished1();
    }
}

void SceneActivity::LevelFinished1() {
    if (GameObject* particle = winParticle.get()) {
        particle->SetActive(true);
    }
    if (isFinalLevel) {
        const int g = CommonManager::Grade();
        // Both strings are worked out before anything is written, and written together: a finish is recorded
        // whole or not at all.
        const std::string finished =
            CommonManager::UpdateLevels(CommonManager::LevelString(PrefKeys::kLevelFin, PrefKeys::kLevelFinDefault), g);
        // An empty string means there is no further grade to open, and the batch below then leaves
        // "level" as it is. Finishing grade 1 updates the entry for grade 2.
        const std::string open = g <= kLastGradeWithNext
                                     ? CommonManager::UpdateLevels(
                                           CommonManager::LevelString(PrefKeys::kLevel, PrefKeys::kLevelDefault), g + 1)
                                     : std::string();
        Prefs::Batch([&] {
            Prefs::SetString(PrefKeys::kLevelFin, finished);
            if (!open.empty()) {
                Prefs::SetString(PrefKeys::kLevel, open);
            }
        });
    }
    // Outside the isFinalLevel block: a level that records nothing still shows the button and
    // plays the finish sound.
    nextBtn->SetActive(true);
    SettingsManager::Instance->LevelFinishSnd();
}

// Hides the arrow and turns dragging off before the pop-up appears, so the step objects do not
// compete with it.
void SceneActivity::ShowPopup() {
    SettingsManager::Instance->BtnClickSnd();
    arrow->SetActive(false);
    ExtensionMethods::EnableDrag(objs, false);
    ConfigAt(popups, stepCount, "SceneActivity.popups", "step")->SetActive(true);
}

// Nothing here wraps or resets activityCount, so the last activity must not use a chaining
// operation: with three activities, one in the third would ask for index 3, past the end.
void SceneActivity::GotoActivity() {
    // The counter moves on before the event fires: an activity that calls GotoActivity directly then starts
    // the next activity instead of firing itself again without end.
    Event& activity = ConfigAt(activities, activityCount, "SceneActivity.activities", "activity");
    ++activityCount;
    activity.Invoke();
}

void SceneActivity::MoveObj(GameObject* obj) {
    ExtensionMethods::moveFromEffect(obj, startPos.get(), kEaseOutCirc, moveTime);
}

// The last two arguments name this object and GotoActivity as what to call when the tween
// completes. MoveObj leaves them out, so a sequence stops there until something else calls
// GotoActivity.
void SceneActivity::MoveObjWithFun(GameObject* obj) {
    ExtensionMethods::moveFromEffect(obj, startPos.get(), kEaseOutCirc, moveTime, &GetGameObject(), kChain);
}

void SceneActivity::MoveToObj(GameObject* obj) {
    ExtensionMethods::moveToEffect(obj, obj, startPos.get(), kEaseInBack, moveTime);
}

// Since the next activity waits for this tween, moveTime also sets the pace of the sequence.
void SceneActivity::MoveToObjWithFun(GameObject* obj) {
    ExtensionMethods::moveToEffect(obj, obj, startPos.get(), kEaseInBack, moveTime, &GetGameObject(), kChain);
}

void SceneActivity::ShowObj(GameObject* obj) {
    Show(obj, false);
}
void SceneActivity::ShowObjWithFun(GameObject* obj) {
    Show(obj, true);
}
void SceneActivity::HideObj(GameObject* obj) {
    Hide(obj, false);
}
void SceneActivity::HideObjWithFun(GameObject* obj) {
    Hide(obj, true);
}

// Grows obj from 0 to its full scale. A null obj returns before any tween starts, so in a chained
// call GotoActivity is not called either and the sequence goes no further.
void SceneActivity::Show(GameObject* obj, bool chain) {
    if (!obj) {
        return;
    }
    obj->SetActive(true);
    // The x scale stands for all three axes, because popUp takes a single number; this suits
    // objects that are scaled evenly.
    float scale = obj->GetTransform().LocalScale().x;
    // An object HideObj shrank grows back to the scale it had before the hide, not from 0 to 0.
    const auto hidden = std::find_if(m_hiddenScales.begin(), m_hiddenScales.end(),
                                     [obj](const HiddenScale& entry) { return entry.object == obj; });
    // An object at 0.8 that was hidden now has scale 0 and an entry of 0.8, so it grows from 0 to
    // 0.8. The entry is then dropped, and a later Show goes by the object's own scale again. The
    // scale is copied before erase, which invalidates the iterator.
    if (hidden != m_hiddenScales.end()) {
        scale = hidden->scale;
        m_hiddenScales.erase(hidden);
    }
    if (chain) {
        ExtensionMethods::popUp(obj, 0.0f, scale, 1.0f, &GetGameObject(), kChain);
    } else {
        ExtensionMethods::popUp(obj, 0.0f, scale, 1.0f);
    }
}

// Shrinks obj to 0 and remembers its scale for the next Show. The scale has to be read before the
// tween starts, since the tween overwrites it. As in Show, a null obj also ends a chain.
void SceneActivity::Hide(GameObject* obj, bool chain) {
    if (!obj) {
        return;
    }
    const float scale = obj->GetTransform().LocalScale().x;
    // Hiding an object that is already at 0 keeps the scale remembered from its first hide.
    if (scale != 0.0f) {
        // Removes the old entry of this object along with those whose object no longer exists.
        // That leaves at most one entry per object, which the search in Show relies on, and keeps
        // the list from growing over a long level.
        std::erase_if(m_hiddenScales, [obj](const HiddenScale& entry) { return !entry.object || entry.object == obj; });
        m_hiddenScales.push_back({obj, scale});
    }
    if (chain) {
        ExtensionMethods::popUp(obj, scale, 0.0f, 1.0f, &GetGameObject(), kChain);
    } else {
        ExtensionMethods::popUp(obj, scale, 0.0f, 1.0f);
    }
}

void SceneActivity::PlayParticleSound(int n) {
    SettingsManager::Instance->PlayParticleSnd(n);
}

void SceneActivity::StopSounds() {
    SettingsManager::Instance->StopSounds();
}

// Both leaves are looked up before the sound and the tweens, so a list that is too short stops the
// operation before anything has begun.
void SceneActivity::opendoor() {
    GameObject* left = ConfigAt(Doors, 0, "SceneActivity.Doors").get();
    GameObject* right = ConfigAt(Doors, 1, "SceneActivity.Doors").get();
    SettingsManager::Instance->PlayAtOnce(kDoorClip);
    ExtensionMethods::ValueUpdate(left, 1.0f, 0.0f, 1.0f, &GetGameObject(), "FillUpdate");
    // The two leaves run side by side for the same time, and only this one carries a completion
    // callback, so the title scene is loaded once.
    ExtensionMethods::ValueUpdate(right, 1.0f, 0.0f, 1.0f, &GetGameObject(), "FillUpdate1", "LoadHome");
}

// The tween passes on just the value and not which leaf it belongs to, hence one method per door.
void SceneActivity::FillUpdate(float v) {
    ExtensionMethods::FillValue(ConfigAt(Doors, 0, "SceneActivity.Doors").get(), v);
}

void SceneActivity::FillUpdate1(float v) {
    ExtensionMethods::FillValue(ConfigAt(Doors, 1, "SceneActivity.Doors").get(), v);
}

// Takes no argument, so it can serve as the completion callback of opendoor.
void SceneActivity::LoadHome() {
    StopSounds();
    LoadScene(kTitleScene);
}

void SceneActivity::LoadScene(const std::string& str) {
    StopSounds();
    // Played after StopSounds; the other way round the click would be cut off at once.
    SettingsManager::Instance->BtnClickSnd();
    SceneManager::LoadScene(str);
}

// Remembers where obj came from and straightens it for the drag. The position is noted first,
// before the change of parent and before onDrag follows the pointer.
void SceneActivity::BeginDrag(GameObject* obj) {
    if (!obj) {
        return;
    }
    curObj = obj;
    ExtensionMethods::HideHand(hand.get());
    Transform& transform = obj->GetTransform();
    transform.SetEulerAngles(glm::vec3(0.0f));
    m_dragStartPosition = MissedDrop::DragStart(obj);
    if (GameObject* parent = dragParent.get()) {
        // The index and the parent must be read before SetParent, which changes both. A null
        // tempParent records that the object had no parent, and EndDrag puts it back that way.
        childIndex = transform.SiblingIndex();
        tempParent = transform.Parent() ? &transform.Parent()->GetGameObject() : nullptr;
        transform.SetParent(&parent->GetTransform(), true);
    }
}

void SceneActivity::onDrag() {
    ExtensionMethods::getMousePosition(curObj.get());
}

// Decides between a hit and a miss, then undoes what BeginDrag changed. The way back depends on
// dragParent: without one, a missed object stays where it was let go and a dropped one is just
// deactivated.
void SceneActivity::EndDrag() {
    GameObject* obj = curObj.get();
    if (!obj) {
        return;
    }
    bool dropped = false;
    // The comparison is strict: with hitValue 1 a distance of 0.99 lands and exactly 1 misses.
    // Without a dragEndObj each drop counts as a miss.
    if (GameObject* target = dragEndObj.get(); target && ExtensionMethods::getDistance(obj, target) < hitValue) {
        SettingsManager::Instance->DropSnd();
        obj->SetActive(false);
        dropped = true;
    }
    if (dragParent) {
        Transform& transform = obj->GetTransform();
        GameObject* parent = tempParent.get();
        transform.SetParent(parent ? &parent->GetTransform() : nullptr, true);
        // Has to follow SetParent, because the index counts among the children of the restored
        // parent.
        transform.SetSiblingIndex(childIndex);
        transform.SetEulerAngles(glm::vec3(0.0f));
        // A dropped object is already inactive, so it can jump back unseen; a missed one is still
        // in view and glides home instead.
        if (dropped) {
            transform.SetPosition(m_dragStartPosition);
        } else {
            MissedDrop::GlideHome(obj, m_dragStartPosition);
        }
    }
}

} // namespace sudsy
