/*
 * Defines the three upgrade tables and snaps stored numbers to them. Stored reads the key and lets
 * Nearest choose among 0 and the table's levels, so callers get a usable level whatever was saved.
 */
#include "race/selection/upgrade_levels.h"

#include <cstdlib>
#include <string>

#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace sudsy {

const UpgradeLevels kSpeedLevels{PrefKeys::kSpeed, 200, 400, 100};
const UpgradeLevels kRotationLevels{PrefKeys::kRotation, 10, 14, 2};
const UpgradeLevels kBrakeLevels{PrefKeys::kBrakePower, 14, 18, 2};

int UpgradeLevels::Nearest(int value) const {
    int best = 0;
    // Distances in long long: a stored value may sit anywhere in the int range.
    long long bestDistance = std::llabs(static_cast<long long>(value));
    // Needs a positive step, or the loop would not end. The strict comparison keeps the earlier
    // level on a tie: 250 is 50 from both 200 and 300, and gives 200.
    for (int level = lowest; level <= highest; level += step) {
        const long long distance = std::llabs(static_cast<long long>(value) - level);
        if (distance < bestDistance) {
            best = level;
            bestDistance = distance;
        }
    }
    return best;
}

int UpgradeLevels::Stored() const {
    const int stored = Prefs::GetInt(key, 0);
    const int level = Nearest(stored);
    // The corrected level is returned but not written back, so the log line repeats until
    // something stores a valid level.
    if (level != stored) {
        Log::Info(std::string("Upgrade \"") + key + "\" " + std::to_string(stored) + " is not a level; using " +
                  std::to_string(level));
    }
    return level;
}

} // namespace sudsy
