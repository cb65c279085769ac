/*
 * Looks up a bike's motor power and top speed in per-level tables and writes them into its
 * CarController on waking. Awake builds one key per upgrade from carID, and Row turns the stored
 * level into a table entry. The two upgrades are independent: an empty table leaves that value of
 * the car as it was.
 */
#include "race/selection/upgrade_loader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "race/car_controller.h"

namespace sudsy {
namespace {

// The row of table the stored level under key picks; nullopt for an empty table.
std::optional<float> Row(const std::vector<float>& table, const std::string& key, const char* name) {
    // Has to come before the clamp, whose upper bound would be -1 for an empty table, below its
    // lower bound.
    if (table.empty()) {
        Log::Info(std::string(name) + " Not Set");
        return std::nullopt;
    }
    const int stored = Prefs::GetInt(key, 0);
    // Levels count from 0, so the first row is the bike without upgrades. With four rows, a stored
    // 7 uses row 3 and a stored -1 uses row 0.
    const int row = std::clamp(stored, 0, static_cast<int>(table.size()) - 1);
    if (row != stored) {
        Log::Info("UpgradeLoader: \"" + key + "\" " + std::to_string(stored) + " is past the table; using " +
                  std::to_string(row));
    }
    return table[static_cast<std::size_t>(row)];
}

} // namespace

void UpgradeLoader::describe(TypeInfo<UpgradeLoader>& t) {
    t.field("carID", &UpgradeLoader::carID, 0)
        .field("carController", &UpgradeLoader::carController)
        .field("engineUpgrade", &UpgradeLoader::engineUpgrade)
        .doc("Motor power per level of \"Engine\" + carID.")
        .field("speedUpgrade", &UpgradeLoader::speedUpgrade)
        .doc("Top speed per level of \"Speed\" + carID.")
        .field("rotateUpgrade", &UpgradeLoader::rotateUpgrade)
        .field("fuelUpgrade", &UpgradeLoader::fuelUpgrade)
        .field("debug", &UpgradeLoader::debug, false)
        .about("Sets a bike's motor power and top speed from its upgrade tables when it wakes, by the stored "
               "levels \"Engine\" and \"Speed\" followed by carID. Put it before the bike in the scene: the bike "
               "adds the upgrade screen's \"speed\" when it wakes itself. A level past a table uses its nearest "
               "row (logged).");
}

void UpgradeLoader::Awake() {
    CarController* car = carController.get();
    if (car == nullptr) {
        Log::Info("Car Controller Not Set");
        return;
    }
    if (const auto power = Row(engineUpgrade, PrefKeys::EngineUpgrade(carID), "Engine Upgrade")) {
        // A plain assignment, which is why the order of waking matters: run after the bike, it
        // would wipe out the speed the bike had already added.
        car->motorPower = *power;
    }
    if (const auto speed = Row(speedUpgrade, PrefKeys::SpeedUpgrade(carID), "Speed Upgrade")) {
        car->maxSpeed = *speed;
    }
}

} // namespace sudsy
