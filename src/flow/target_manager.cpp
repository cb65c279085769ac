#include "flow/target_manager.h"

#include <algorithm>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "flow/card_locks.h"
#include "platform/data/config_check.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void TargetManager::describe(TypeInfo<TargetManager>& t) {
    t.field("levelMode", &TargetManager::levelMode)
        .field("locks", &TargetManager::locks)
        .field("btns", &TargetManager::btns)
        .field("texts", &TargetManager::texts)
        .method("LevelEndCheck", &TargetManager::LevelEndCheck)
        .method("HidePop", &TargetManager::HidePop)
        .method("Dolock", &TargetManager::Dolock);
}

void TargetManager::validate(const TargetManager& c, ConfigCheck& check) {
    check.SameLength("btns", c.btns.size(), "locks", c.locks.size());
    if (!c.texts.empty()) {
        check.Index("texts", "index", 1, {}, c.texts.size());
    }
}

void TargetManager::Start() {
    if (Prefs::GetString(levelMode, "").empty()) {
        Prefs::SetString(levelMode, PrefKeys::kTargetDefault);
    }
    levelStr = Prefs::GetString(levelMode, "");
    lockBools.assign(levelStr.size(), false);
    Dolock();
    if (!texts.empty()) {
        ConfigAt(texts, 0, "TargetManager.texts")->SetActive(true);
        ConfigAt(texts, 1, "TargetManager.texts")->SetActive(false);
    }
}

void TargetManager::Dolock() {
    ExtensionMethods::CheckLevels(lockBools, Prefs::GetString(levelMode, ""));
    ApplyLocks("TargetManager", lockBools, locks, btns, lockBools.size());
}

void TargetManager::LevelEndCheck() {
    if (!texts.empty()) {
        ConfigAt(texts, 0, "TargetManager.texts")->SetActive(false);
        ConfigAt(texts, 1, "TargetManager.texts")->SetActive(true);
    }
    // Targets open in order, so the count of open ones is the index of the first locked one.
    const auto sum = std::count(lockBools.begin(), lockBools.end(), true);
    if (sum < static_cast<std::ptrdiff_t>(lockBools.size())) {
        Prefs::SetString(levelMode,
                         CommonManager::UpdateLevels(Prefs::GetString(levelMode, ""), static_cast<int>(sum)));
    }
    Invoke("Dolock", 0.3f);
    ExtensionMethods::VisibleObj(&GetGameObject(), true);
}

void TargetManager::HidePop() {
    ExtensionMethods::VisibleObj(&GetGameObject(), false);
}

} // namespace sudsy
