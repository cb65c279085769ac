/*
 * Keeps a menu of level buttons moving, locked or open, and turns a tap into a scene change. Start
 * sizes the float state, FloatSetup fills it one button per frame, and Update moves the buttons
 * whose isReached flag is set. That flag is the handover between them: FloatSetup raises it and
 * LoadLevel drops it to freeze the tapped button.
 */
#include "flow/menu_manager.h"

#include <cmath>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "flow/card_locks.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/util/random.h"

namespace sudsy {

void MenuManager::describe(TypeInfo<MenuManager>& t) {
    t.field("isAnimationOn", &MenuManager::isAnimationOn, false)
        .doc("the cards bob up and down")
        .field("isAnimationRandomMode", &MenuManager::isAnimationRandomMode, false)
        .doc("Each button starts its bob in a random direction; otherwise odd buttons go up first, even ones down.")
        .field("levelNames", &MenuManager::levelNames)
        .doc("the scene each card loads")
        .field("btns", &MenuManager::btns)
        .doc("the button of each card")
        .field("locks", &MenuManager::locks)
        .doc("the lock of each card")
        .method("LoadLevel", &MenuManager::LoadLevel)
        .doc("Stops button n's bob, plays the click and loads levelNames[n] 0.3 s later.")
        .method("LockControl", &MenuManager::LockControl)
        .doc("Re-reads \"level\": open buttons lose their lock and take touches, locked ones the reverse.")
        .about("A level menu: its buttons bob up and down, are locked or opened from \"level\", and load a configured "
               "scene each. levelNames and the float state are indexed by button without cross-checks.");
}

void MenuManager::validate(const MenuManager& c, ConfigCheck& check) {
    check.SameLength("btns", c.btns.size(), "locks", c.locks.size());
    for (std::size_t i = 0; i < c.levelNames.size(); ++i) {
        // The position goes into the label, so a bad third entry is reported as "levelNames[2]".
        check.Scene("levelNames[" + std::to_string(i) + "]", c.levelNames[i]);
    }
}

void MenuManager::Start() {
    if (isAnimationOn) {
        // All four vectors get their full length before the coroutine starts, because FloatSetup
        // writes to them by index.
        isReached.assign(btns.size(), false);
        posY.assign(btns.size(), 0.0f);
        randRanges.assign(btns.size(), 0.0f);
        randSpeeds.assign(btns.size(), 0.0f);
        StartCoroutine(FloatSetup());
    }
    LockControl();
}

Routine MenuManager::FloatSetup() {
    for (std::size_t n = 0; n < btns.size(); ++n) {
        const bool up = isAnimationRandomMode ? Random::Range(0, 2) == 1 : n % 2 == 1;
        randSpeeds[n] = up ? 1.0f : -1.0f;
        randRanges[n] = Random::Range(0.2f, 0.25f);
        posY[n] = btns[n]->GetTransform().Position().y;
        // Set last, once direction, amplitude and resting height are in place; any earlier and
        // Update could place the button from the zeros of Start.
        isReached[n] = true;
        co_await WaitForNextFrame{};
    }
}

void MenuManager::Update() {
    if (!isAnimationOn) {
        return;
    }
    const double t = Time::TimeSinceStart();
    for (std::size_t n = 0; n < isReached.size() && n < btns.size(); ++n) {
        GameObject* button = btns[n].get();
        if (!isReached[n] || !button) {
            continue;
        }
        Transform& transform = button->GetTransform();
        glm::vec3 position = transform.Position();
        // Measured from the stored resting height, so the bob doesn't creep. With posY 3, range
        // 0.2 and speed -1, t = 1.57 gives 2.8; speed +1 gives 3.2, the mirror image.
        position.y = posY[n] + randRanges[n] * static_cast<float>(std::sin(randSpeeds[n] * t));
        transform.SetPosition(position);
    }
}

void MenuManager::LoadLevel(int n) {
    // Looked up first, so an index without a scene stops here, before the bob is halted or the
    // click is heard.
    const std::string scene = ConfigAt(levelNames, n, "MenuManager.levelNames", "level");
    if (isAnimationOn) {
        // The button stays at the height it has reached, because Update skips it from now on.
        ConfigAt(isReached, n, "MenuManager.isReached", "level") = false;
    }
    SettingsManager::Instance->BtnClickSnd();
    StartCoroutine(LoadAfterClick(scene));
}

Routine MenuManager::LoadAfterClick(std::string scene) {
    co_await WaitForSeconds{0.3f};
    SceneManager::LoadScene(scene);
}

void MenuManager::LockControl() {
    if (locks.empty()) {
        return;
    }
    levelStr = CommonManager::LevelString(PrefKeys::kLevel, PrefKeys::kLevelDefault);
    isLockOpened.assign(levelStr.size(), false);
    ExtensionMethods::CheckLevels(isLockOpened, levelStr);
    // No reveal callback is passed, so unlike the home screen this applies the locks without
    // bursts or sounds.
    ApplyLocks("MenuManager", isLockOpened, locks, btns, locks.size());
}

} // namespace sudsy
