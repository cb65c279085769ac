/*
 * Keeps a row of unlockable targets in step with a preference string. Start creates the string
 * when there is none and sizes the flags from it; Dolock turns the string into flags and applies
 * them to the locks and buttons. LevelEndCheck writes the next unlock to the string and leaves the
 * flags to a delayed Dolock, so the stored state leads and the visible one follows.
 */
#include "flow/target_manager.h"

#include <algorithm>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "flow/card_locks.h"
#include "platform/data/config_check.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void TargetManager::describe(TypeInfo<TargetManager>& t) {
    t.field("levelMode", &TargetManager::levelMode)
        .doc("the preference key of this row's level string")
        .field("locks", &TargetManager::locks)
        .doc("the lock of each target")
        .field("btns", &TargetManager::btns)
        .doc("the button of each target")
        .field("texts", &TargetManager::texts)
        .doc("When used, two entries: the message while targets remain, the message after a target is completed.")
        .method("LevelEndCheck", &TargetManager::LevelEndCheck)
        .doc("Opens the first locked target, swaps the messages, shows this panel; the locks follow 0.3 s later.")
        .method("HidePop", &TargetManager::HidePop)
        .doc("Makes this panel invisible and untouchable.")
        .method("Dolock", &TargetManager::Dolock)
        .doc("Re-reads the target string into the locks and buttons.")
        .about("A row of targets opened one by one, kept in its own level string under the preference key levelMode "
               "(created as \"100000\": six targets, the first open). locks and btns have one entry per character.");
}

void TargetManager::validate(const TargetManager& c, ConfigCheck& check) {
    check.SameLength("btns", c.btns.size(), "locks", c.locks.size());
    // An empty list means the row has no messages and passes. A valid index 1 implies a valid
    // index 0, so one check covers both entries.
    if (!c.texts.empty()) {
        check.Index("texts", "index", 1, {}, c.texts.size());
    }
}

void TargetManager::Start() {
    if (Prefs::GetString(levelMode, "").empty()) {
        Prefs::SetString(levelMode, PrefKeys::kTargetDefault);
    }
    levelStr = Prefs::GetString(levelMode, "");
    // Sized before Dolock, which fills these flags and hands their count to ApplyLocks; the
    // default string gives six.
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
    // With "110000" two flags are set, so sum is 2, the index of the third target. Once every
    // target is open, sum equals the size and the string stays as it is.
    if (sum < static_cast<std::ptrdiff_t>(lockBools.size())) {
        Prefs::SetString(levelMode,
                         CommonManager::UpdateLevels(Prefs::GetString(levelMode, ""), static_cast<int>(sum)));
    }
    // Until this runs, lockBools holds the flags from before the unlock, so another LevelEndCheck
    // within the 0.3 s would count the same sum and address the same target.
    Invoke("Dolock", 0.3f);
    ExtensionMethods::VisibleObj(&GetGameObject(), true);
}

void TargetManager::HidePop() {
    ExtensionMethods::VisibleObj(&GetGameObject(), false);
}

} // namespace sudsy
