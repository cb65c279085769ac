#pragma once

namespace sudsy {

// One of the bike's three upgrades: the levels the upgrade screen steps through, lowest to highest. 0, the value
// of a key never written, stands for no upgrade bought.
struct UpgradeLevels {
    const char* key;
    int lowest;
    int highest;
    int step;

    // The stored level: 0 or one of the table's levels; anything else falls back to the nearest of those (the
    // lower one of two as near), with a log line.
    int Stored() const;
    // The nearest valid level to value.
    int Nearest(int value) const;
};

extern const UpgradeLevels kSpeedLevels;
extern const UpgradeLevels kRotationLevels;
extern const UpgradeLevels kBrakeLevels;

} // namespace sudsy
