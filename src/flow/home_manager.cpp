/*
 * Runs a screen of cards from start-up to the change of scene. Start hides the items and applies
 * the locks quietly, then IntroRoutine sends the items in one by one; the terms panel, the
 * sparkles and the lock reveal follow when its last wait is over. Progress comes from two stored
 * strings, each turned into a flag vector as long as the string and indexed by card. The method
 * names given as strings to Invoke, InvokeRepeating and the flight effect are those registered in
 * describe, so both spellings must agree.
 */
#include "flow/home_manager.h"

#include <cmath>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "flow/card_locks.h"
#include "flow/load_scene_control.h"
#include "platform/anim/particle_system.h"
#include "platform/data/config_check.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/tween/ease.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// The menu variant glides every item in; the home screen gives the title cards (0, 1 and the ninth item) a glide,
// the third item an elastic overshoot and the rest a back overshoot.
int IntroEase(int i, bool isMenu) {
    // Indices count from zero. With isMenu false, i = 0, 1 and 9 take this branch, i = 2 goes
    // elastic, and 3 to 8 and 10 upwards get the back overshoot.
    if (isMenu || i == 0 || i == 1 || i == 9) {
        return kEaseOutCirc;
    }
    return i == 2 ? kEaseOutElastic : kEaseOutBack;
}

} // namespace

void HomeManager::describe(TypeInfo<HomeManager>& t) {
    t.field("loadSceneCtrl", &HomeManager::loadSceneCtrl)
        .doc("the scene transition ResetAndLoadMenu goes through")
        .field("Title", &HomeManager::Title)
        .doc("the title that pops up")
        .field("particleP", &HomeManager::particleP)
        .doc("a parent whose children's particle systems are the idle sparkles")
        .field("termsPanel", &HomeManager::termsPanel)
        .doc("the terms panel shown on the first run")
        .field("termsPanelStartPos", &HomeManager::termsPanelStartPos)
        .doc("where the terms panel slides in from")
        .field("isTitleAnim", &HomeManager::isTitleAnim, false)
        .doc("the title pops up and bobs")
        .field("isMenu", &HomeManager::isMenu, false)
        .doc("One ease curve (easeOutCirc) for every item instead of the home screen's mix.")
        .field("moveObjs", &HomeManager::moveObjs)
        .doc("the items that fly in, in order")
        .field("startPoses", &HomeManager::startPoses)
        .doc("where each item flies in from")
        .field("btns", &HomeManager::btns)
        .doc("the button of each card")
        .field("locks", &HomeManager::locks)
        .doc("the lock of each card")
        .field("showGroup0", &HomeManager::showGroup0)
        .doc("objects shown when card 0 is finished")
        .field("showGroup1", &HomeManager::showGroup1)
        .doc("objects shown when card 1 is finished")
        .field("showGroup2", &HomeManager::showGroup2)
        .doc("objects shown when card 2 is finished")
        .field("showGroup3", &HomeManager::showGroup3)
        .doc("objects shown when card 3 is finished")
        .field("rewParticles", &HomeManager::rewParticles)
        .doc("the reveal burst of each card, played when it is open")
        .field("nextMoveObjDelayies", &HomeManager::nextMoveObjDelayies)
        .doc("Seconds (scaled) between the start of item i's flight and the next item's.")
        .field("animTimes", &HomeManager::animTimes)
        .doc("Seconds of item i's flight.")
        .field("particles", &HomeManager::particles)
        .doc("Idle sparkles; replaced by the particle systems of particleP's children when particleP is set.")
        .method("LoadScene", &HomeManager::LoadScene)
        .doc("Stores \"Grade\" = n and loads \"L1\" at once.")
        .method("ResetAndLoadMenu", &HomeManager::ResetAndLoadMenu)
        .doc("Clears the whole preferences store, then goes to \"menu\" through loadSceneCtrl's transition.")
        .method("LearnMore", &HomeManager::LearnMore)
        .doc("Opens the privacy-policy page in the system browser.")
        .method("AnimateIntro", &HomeManager::AnimateIntro)
        .method("EnableFloating", &HomeManager::EnableFloating)
        .doc("Completion of item n's flight; the item stays where it arrived.")
        .method("ParticleControl", &HomeManager::ParticleControl)
        .doc("Plays one idle sparkle, chosen at random.")
        .method("LockControl", &HomeManager::LockControl)
        .doc("Re-reads \"level\" and \"levelFin\" and applies locks, reveal particles and sounds, and show groups.")
        .about("The home screen: the activity cards fly in one after another, the title pops up and bobs, the terms "
               "panel slides in on the very first run, then the cards are locked or opened from \"level\" and the "
               "finished ones decorated from \"levelFin\". Tapping an open card stores the grade and loads \"L1\".  "
               "The per-item arrays (startPoses, animTimes, nextMoveObjDelayies) and the per-card arrays (btns, "
               "rewParticles) are indexed without cross-checks: a short one stops the intro or the lock pass there.");
}

// Asks about the highest index the loops will reach: with 5 items the last index is 4, so
// startPoses, animTimes and nextMoveObjDelayies need at least 5 entries each.
void HomeManager::validate(const HomeManager& c, ConfigCheck& check) {
    check.SameLength("btns", c.btns.size(), "locks", c.locks.size());
    if (!c.rewParticles.empty()) {
        check.SameLength("rewParticles", c.rewParticles.size(), "locks", c.locks.size());
    }
    check.Index("locks", "card", static_cast<long long>(c.locks.size()) - 1, "the level string",
                static_cast<std::size_t>(PrefKeys::kGradeCount));
    // The cast comes before the subtraction: an empty list gives -1 and skips the checks, where an
    // unsigned 0 - 1 would wrap to a huge index.
    const auto last = static_cast<long long>(c.moveObjs.size()) - 1;
    if (last >= 0) {
        check.Index("moveObjs", "card", last, "startPoses", c.startPoses.size());
        check.Index("moveObjs", "card", last, "animTimes", c.animTimes.size());
        check.Index("moveObjs", "card", last, "nextMoveObjDelayies", c.nextMoveObjDelayies.size());
    }
}

void HomeManager::Start() {
    // Every card opens the level scene: its art is rasterised in the background while the intro plays.
    SceneManager::Prepare("L1");
    if (isTitleAnim) {
        if (GameObject* title = Title.get()) {
            title->GetTransform().SetLocalScale(glm::vec3(0.0f));
            // The resting height is read once, before Update adds its bob; a later reading would
            // take in part of the swing and shift the centre.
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
        // A card is visible from the moment its flight starts: a locked one must refuse touches from then on,
        // and an open one shows no padlock. The reveal waits for the end of the intro.
        if (!locks.empty()) {
            LockCards(false);
        }
        StartCoroutine(IntroRoutine());
    } else {
        // The intro applies the locks when it ends; without one, locked cards would take taps.
        LockControl();
    }
    if (GameObject* parent = particleP.get()) {
        // The children replace the configured list; without the clear, the old entries would stay
        // in the random draw.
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
        // Worked out from posY each frame, not from the current position, so the bob can't add up
        // into a drift. One swing takes about 3.14 s: at t = 0.785 the sine is 1, and a posY of 2
        // gives 2.5.
        position.y = posY + 0.5f * static_cast<float>(std::sin(2.0 * Time::TimeSinceStart()));
        transform.SetPosition(position);
    }
}

void HomeManager::AnimateIntro() {
    if (GameObject* title = Title.get()) {
        ExtensionMethods::popUp(title, 0.0f, 1.0f, 1.5f);
    }
}

// Flights overlap where an item's animTimes entry is longer than its delay. The steps after the
// loop wait for the delays, not for the last landing: delays of 0.2 and 0.3 bring them 0.5 s after
// the first flight starts, even if the second flight lasts 1 s.
Routine HomeManager::IntroRoutine() {
    for (std::size_t i = 0; i < moveObjs.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = moveObjs[i].get();
        // The index travels along as the argument of EnableFloating. If startPoses or animTimes
        // has no entry for it, the intro ends here and the LockControl call below is not reached.
        ExtensionMethods::moveToEffectHome(
            item, item, ConfigAt(startPoses, index, "HomeManager.moveObjs", "card", "startPoses").get(),
            IntroEase(index, isMenu), ConfigAt(animTimes, index, "HomeManager.moveObjs", "card", "animTimes"),
            &GetGameObject(), "EnableFloating", index);
        co_await WaitForSeconds{
            ConfigAt(nextMoveObjDelayies, index, "HomeManager.moveObjs", "card", "nextMoveObjDelayies")};
    }
    // A missing key reads as 0, so the first run slides the panel in. The 1 stored here leaves it
    // switched off, as Start set it, on later runs.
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
    // Counts on the integer Range leaving out its upper bound: 5 sparkles give an index from 0 to
    // 4.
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

// With no locks it returns before reading either string, so no show group is activated on such a
// screen.
void HomeManager::LockControl() {
    if (locks.empty()) {
        return;
    }
    LockCards(true);

    levelFinishStr = CommonManager::LevelString(PrefKeys::kLevelFin, PrefKeys::kLevelFinDefault);
    // Sized to the string and cleared, so flags from an earlier pass can't linger, then filled by
    // CheckLevels. The loop below asks for one flag per lock: 4 locks need a string of at least 4
    // characters.
    isLevelComplete.assign(levelFinishStr.size(), false);
    ExtensionMethods::CheckLevels(isLevelComplete, levelFinishStr);
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (ConfigAt(isLevelComplete, static_cast<long long>(i), "HomeManager.locks", "card", "the level string")) {
            tempAry = ShowGroup(static_cast<int>(i));
            ExtensionMethods::Active(tempAry, true);
        }
    }
}

// Runs twice around an intro: from Start with reveal false, then from LockControl with reveal
// true, so touches are right during the flights and the bursts wait.
void HomeManager::LockCards(bool reveal) {
    levelStr = CommonManager::LevelString(PrefKeys::kLevel, PrefKeys::kLevelDefault);
    isLockOpened.assign(levelStr.size(), false);
    ExtensionMethods::CheckLevels(isLockOpened, levelStr);
    ApplyLocks("HomeManager", isLockOpened, locks, btns, locks.size(), [this, reveal](std::size_t i) {
        // An empty rewParticles silences the reveal sound as well as the bursts. The sound is
        // requested per open card, so 3 open cards ask for it 3 times.
        if (reveal && !rewParticles.empty()) {
            ConfigAt(rewParticles, static_cast<long long>(i), "HomeManager.locks", "card", "rewParticles")->Play();
            SettingsManager::Instance->RevealSnd();
        }
    });
}

void HomeManager::LoadScene(int n) {
    // Stored before the scene change is requested, so the grade is already in the preferences when
    // the new scene starts.
    Prefs::SetInt(PrefKeys::kGrade, n);
    SceneManager::LoadScene("L1");
}

void HomeManager::ResetAndLoadMenu() {
    // This wipes the terms mark together with the progress, so the next intro with a terms panel
    // slides it in again.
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
