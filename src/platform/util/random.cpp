/*
 * Draws all random numbers from one shared 64-bit generator, started from random_device until Seed
 * restarts it.
 */
#include "platform/util/random.h"

#include <random>

namespace sudsy {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, hence max - 1: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

} // namespace sudsy
