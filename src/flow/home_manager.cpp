#include "flow/home_manager.h"

#include <cmath>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "flow/card_locks.h"
#include "flow/load_scene_control.h"
#include "platform/anim/particle_system.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

constexpr int kEaseOutCirc = 19;
constexpr int kEaseOutBack = 27;
constexpr int kEaseOutElastic = 30;

// The menu variant glides every item in; the home screen gives the title cards (0, 1 and the ninth item) a glide,
// the third item an elastic overshoot and the rest a back overshoot.
int IntroEase(int i, bool isMenu) {
    if (isMenu || i == 0 || i == 1 || i == 9) {
        return kEaseOutCirc;
    }
    return i == 2 ? kEaseOutElastic : kEaseOutBack;
}

} // namespace

void HomeManager::describe(TypeInfo<HomeManager>& t) {
    t.field("loadSceneCtrl", &HomeManager::loadSceneCtrl)
        .field("Title", &HomeManager::Title)
        .field("particleP", &HomeManager::particleP)
        .field("termsPanel", &HomeManager::termsPanel)
        .field("termsPanelStartPos", &HomeManager::termsPanelStartPos)
        .field("isTitleAnim", &HomeManager::isTitleAnim, false)
        .field("isMenu", &HomeManager::isMenu, false)
        .field("moveObjs", &HomeManager::moveObjs)
        .field("startPoses", &HomeManager::startPoses)
        .field("btns", &HomeManager::btns)
        .field("locks", &HomeManager::locks)
        .field("showGroup0", &HomeManager::showGroup0)
        .field("showGroup1", &HomeManager::showGroup1)
        .field("showGroup2", &HomeManager::showGroup2)
        .field("showGroup3", &HomeManager::showGroup3)
        .field("rewParticles", &HomeManager::rewParticles)
        .field("nextMoveObjDelayies", &HomeManager::nextMoveObjDelayies)
        .field("animTimes", &HomeManager::animTimes)
        .field("particles", &HomeManager::particles)
        .method("LoadScene", &HomeManager::LoadScene)
        .method("ResetAndLoadMenu", &HomeManager::ResetAndLoadMenu)
        .method("LearnMore", &HomeManager::LearnMore)
        .method("AnimateIntro", &HomeManager::AnimateIntro)
        .method("EnableFloating", &HomeManager::EnableFloating)
        .method("ParticleControl", &HomeManager::ParticleControl)
        .method("LockControl", &HomeManager::LockControl);
}

void HomeManager::Start() {
    // Every card opens the level scene: its art is rasterised in the background while the intro plays.
    SceneManager::Prepare("L1");
    if (isTitleAnim) {
        if (GameObject* title = Title.get()) {
            title->GetTransform().SetLocalScale(glm::vec3(0.0f));
            posY = title->GetTransform().Position().y;
        }
        Invoke("AnimateIntro", 0.3f);
    }
    if (!moveObjs.empty()) {
        for (const auto& item : moveObjs) {
            item->SetActive(false);
        }
        if (GameObject* panel = termsPanel.get()) {
            panel->SetActive(false);
        }
        StartCoroutine(IntroRoutine());
    } else {
        // The intro applies the locks when it ends; without one, locked cards would take taps.
        LockControl();
    }
    if (GameObject* parent = particleP.get()) {
        particles.clear();
        for (Transform* child : parent->GetTransform().Children()) {
            particles.emplace_back(child->GetGameObject().GetComponent<ParticleSystem>());
        }
    }
}

void HomeManager::Update() {
    if (!isTitleAnim) {
        return;
    }
    if (GameObject* title = Title.get()) {
        Transform& transform = title->GetTransform();
        glm::vec3 position = transform.Position();
        position.y = posY + 0.5f * static_cast<float>(std::sin(2.0 * Time::TimeSinceStart()));
        transform.SetPosition(position);
    }
}

void HomeManager::AnimateIntro() {
    if (GameObject* title = Title.get()) {
        ExtensionMethods::popUp(title, 0.0f, 1.0f, 1.5f);
    }
}

Routine HomeManager::IntroRoutine() {
    for (std::size_t i = 0; i < moveObjs.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = moveObjs[i].get();
        ExtensionMethods::moveToEffectHome(item, item, startPoses.at(i).get(), IntroEase(index, isMenu),
                                           animTimes.at(i), &GetGameObject(), "EnableFloating", index);
        co_await WaitForSeconds{nextMoveObjDelayies.at(i)};
    }
    if (GameObject* panel = termsPanel.get(); panel && Prefs::GetInt(PrefKeys::kTerm, 0) == 0) {
        Prefs::SetInt(PrefKeys::kTerm, 1);
        ExtensionMethods::moveFromEffect(panel, termsPanelStartPos.get(), kEaseOutCirc, 0.4f);
    }
    if (!particles.empty()) {
        InvokeRepeating("ParticleControl", 0.2f, 0.2f);
    }
    LockControl();
}

void HomeManager::EnableFloating(int) {}

void HomeManager::ParticleControl() {
    if (particles.empty()) {
        return;
    }
    particles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(particles.size())))]->Play();
}

const std::vector<Ref<GameObject>>& HomeManager::ShowGroup(int card) const {
    switch (card) {
    case 0:
        return showGroup0;
    case 1:
        return showGroup1;
    case 2:
        return showGroup2;
    case 3:
        return showGroup3;
    default:
        return tempAry;
    }
}

void HomeManager::LockControl() {
    if (locks.empty()) {
        return;
    }
    levelStr = Prefs::GetString(PrefKeys::kLevel, PrefKeys::kLevelDefault);
    isLockOpened.assign(levelStr.size(), false);
    ExtensionMethods::CheckLevels(isLockOpened, levelStr);
    ApplyLocks(isLockOpened, locks, btns, locks.size(), [this](std::size_t i) {
        if (!rewParticles.empty()) {
            rewParticles.at(i)->Play();
            SettingsManager::Instance->RevealSnd();
        }
    });

    levelFinishStr = Prefs::GetString(PrefKeys::kLevelFin, PrefKeys::kLevelFinDefault);
    isLevelComplete.assign(levelFinishStr.size(), false);
    ExtensionMethods::CheckLevels(isLevelComplete, levelFinishStr);
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (isLevelComplete.at(i)) {
            tempAry = ShowGroup(static_cast<int>(i));
            ExtensionMethods::Active(tempAry, true);
        }
    }
}

void HomeManager::LoadScene(int n) {
    Prefs::SetInt(PrefKeys::kGrade, n);
    SceneManager::LoadScene("L1");
}

void HomeManager::ResetAndLoadMenu() {
    Prefs::DeleteAll();
    if (LoadSceneControl* transition = loadSceneCtrl.get()) {
        transition->LoadScene("menu");
        return;
    }
    // The progress is already gone: stay on a screen that still shows it and the player sees stale locks.
    Log::Error("HomeManager: loadSceneCtrl Not Set; loading \"menu\" without the transition");
    SceneManager::LoadScene("menu");
}

void HomeManager::LearnMore() {
    UrlOpener::Open(BuildSettings::PrivacyPolicyUrl());
}

} // namespace sudsy
