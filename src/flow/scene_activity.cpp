#include "flow/scene_activity.h"

#include <algorithm>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace sudsy {
namespace {

constexpr int kEaseOutCirc = 19;
constexpr int kEaseInBack = 26;
constexpr int kLastGradeWithNext = 2;
constexpr int kDoorClip = 1;
constexpr const char* kTitleScene = "HomeTitle";
constexpr const char* kChain = "GotoActivity";

} // namespace

void SceneActivity::describe(TypeInfo<SceneActivity>& t) {
    t.field("objs", &SceneActivity::objs)
        .field("arrow", &SceneActivity::arrow)
        .field("hand", &SceneActivity::hand)
        .field("popups", &SceneActivity::popups)
        .field("nextBtn", &SceneActivity::nextBtn)
        .field("winParticle", &SceneActivity::winParticle)
        .field("isFinalLevel", &SceneActivity::isFinalLevel, false)
        .field("bg", &SceneActivity::bg)
        .field("bgSprs", &SceneActivity::bgSprs)
        .field("startPos", &SceneActivity::startPos)
        .field("moveTime", &SceneActivity::moveTime, 1.0f)
        .field("activities", &SceneActivity::activities)
        .field("Doors", &SceneActivity::Doors)
        .field("dragEndObj", &SceneActivity::dragEndObj)
        .field("hitValue", &SceneActivity::hitValue, 1.0f)
        .field("dragParent", &SceneActivity::dragParent)
        .method("EnableObj", &SceneActivity::EnableObj)
        .method("GotoNextstep", &SceneActivity::GotoNextstep)
        .method("LevelFinished1", &SceneActivity::LevelFinished1)
        .method("ShowPopup", &SceneActivity::ShowPopup)
        .method("GotoActivity", &SceneActivity::GotoActivity)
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
        .method("FillUpdate", &SceneActivity::FillUpdate)
        .method("FillUpdate1", &SceneActivity::FillUpdate1)
        .method("LoadHome", &SceneActivity::LoadHome)
        .method("LoadScene", &SceneActivity::LoadScene)
        .namesScene()
        .method("BeginDrag", &SceneActivity::BeginDrag)
        .method("onDrag", &SceneActivity::onDrag)
        .method("EndDrag", &SceneActivity::EndDrag);
}

void SceneActivity::Start() {
    stepCount = 0;
    EnableObj();
    const auto grade = static_cast<std::size_t>(CommonManager::Grade());
    if (!popups.empty()) {
        ExtensionMethods::Active(popups, false);
        popups.at(grade)->SetActive(true);
    }
    if (GameObject* background = bg.get()) {
        const auto& sprite = bgSprs.at(grade);
        ExtensionMethods::SetSprite(background, sprite, 100.0f, true);
    }
}

void SceneActivity::EnableObj() {
    if (objs.empty()) {
        return;
    }
    ExtensionMethods::EnableDrag(objs, false);
    ExtensionMethods::SetPositionAndVisible(arrow.get(), objs.at(static_cast<std::size_t>(stepCount)).get(), true);
}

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
    nextBtn->SetActive(true);
    SettingsManager::Instance->LevelFinishSnd();
}

void SceneActivity::ShowPopup() {
    SettingsManager::Instance->BtnClickSnd();
    arrow->SetActive(false);
    ExtensionMethods::EnableDrag(objs, false);
    popups.at(static_cast<std::size_t>(stepCount))->SetActive(true);
}

void SceneActivity::GotoActivity() {
    // The counter moves on before the event fires: an activity that calls GotoActivity directly then starts
    // the next activity instead of firing itself again without end.
    Event& activity = activities.at(static_cast<std::size_t>(activityCount));
    ++activityCount;
    activity.Invoke();
}

void SceneActivity::MoveObj(GameObject* obj) {
    ExtensionMethods::moveFromEffect(obj, startPos.get(), kEaseOutCirc, moveTime);
}

void SceneActivity::MoveObjWithFun(GameObject* obj) {
    ExtensionMethods::moveFromEffect(obj, startPos.get(), kEaseOutCirc, moveTime, &GetGameObject(), kChain);
}

void SceneActivity::MoveToObj(GameObject* obj) {
    ExtensionMethods::moveToEffect(obj, obj, startPos.get(), kEaseInBack, moveTime);
}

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

void SceneActivity::Show(GameObject* obj, bool chain) {
    if (!obj) {
        return;
    }
    obj->SetActive(true);
    float scale = obj->GetTransform().LocalScale().x;
    // An object HideObj shrank grows back to the scale it had before the hide, not from 0 to 0.
    const auto hidden = std::find_if(m_hiddenScales.begin(), m_hiddenScales.end(),
                                     [obj](const HiddenScale& entry) { return entry.object == obj; });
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

void SceneActivity::Hide(GameObject* obj, bool chain) {
    if (!obj) {
        return;
    }
    const float scale = obj->GetTransform().LocalScale().x;
    // Hiding an object that is already at 0 keeps the scale remembered from its first hide.
    if (scale != 0.0f) {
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

void SceneActivity::opendoor() {
    GameObject* left = Doors.at(0).get();
    GameObject* right = Doors.at(1).get();
    SettingsManager::Instance->PlayAtOnce(kDoorClip);
    ExtensionMethods::ValueUpdate(left, 1.0f, 0.0f, 1.0f, &GetGameObject(), "FillUpdate");
    ExtensionMethods::ValueUpdate(right, 1.0f, 0.0f, 1.0f, &GetGameObject(), "FillUpdate1", "LoadHome");
}

void SceneActivity::FillUpdate(float v) {
    ExtensionMethods::FillValue(Doors.at(0).get(), v);
}

void SceneActivity::FillUpdate1(float v) {
    ExtensionMethods::FillValue(Doors.at(1).get(), v);
}

void SceneActivity::LoadHome() {
    StopSounds();
    LoadScene(kTitleScene);
}

void SceneActivity::LoadScene(const std::string& str) {
    StopSounds();
    SettingsManager::Instance->BtnClickSnd();
    SceneManager::LoadScene(str);
}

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
        childIndex = transform.SiblingIndex();
        tempParent = transform.Parent() ? &transform.Parent()->GetGameObject() : nullptr;
        transform.SetParent(&parent->GetTransform(), true);
    }
}

void SceneActivity::onDrag() {
    ExtensionMethods::getMousePosition(curObj.get());
}

void SceneActivity::EndDrag() {
    GameObject* obj = curObj.get();
    if (!obj) {
        return;
    }
    bool dropped = false;
    if (GameObject* target = dragEndObj.get(); target && ExtensionMethods::getDistance(obj, target) < hitValue) {
        SettingsManager::Instance->DropSnd();
        obj->SetActive(false);
        dropped = true;
    }
    if (dragParent) {
        Transform& transform = obj->GetTransform();
        GameObject* parent = tempParent.get();
        transform.SetParent(parent ? &parent->GetTransform() : nullptr, true);
        transform.SetSiblingIndex(childIndex);
        transform.SetEulerAngles(glm::vec3(0.0f));
        if (dropped) {
            transform.SetPosition(m_dragStartPosition);
        } else {
            MissedDrop::GlideHome(obj, m_dragStartPosition);
        }
    }
}

} // namespace sudsy
