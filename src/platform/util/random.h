#pragma once

#include <cstdint>

namespace sudsy {

// The game's one random source; `--seed N` makes a run repeatable.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // An int in [min, max): max itself is never drawn; min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    static float Value();
};

} // namespace sudsy
