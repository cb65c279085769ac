#include "platform/util/random.h"

#include <random>

namespace sudsy {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace sudsy
