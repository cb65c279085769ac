#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/color.h"

namespace sudsy {

// A value picked uniformly between min and max for every particle; scene data writes a number (min = max) or
// [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float low, float high) : min(low), max(high) {}
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

// `count` particles at once when the system's cycle reaches `time` seconds; written {"time": 0, "count": 30}.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    friend bool operator==(const ParticleBurst&, const ParticleBurst&) = default;
};

enum class ParticleSimulationSpace : int {
    // Particles move with the emitter.
    Local = 0,
    // Once emitted, particles stay where they are in the world when the emitter moves.
    World = 1,
};

enum class ParticleShape : int {
    // Every particle starts at the emitter.
    Point = 0,
    // Particles start anywhere inside a circle of `radius` about the emitter, in its x-y plane.
    Circle = 1,
};

// A small random source of one particle system (splitmix64): particles do not draw from the game's Random, so an
// effect on screen does not change the game's shuffles; a system's seed comes from Random (or its `randomSeed`).
class ParticleRandom {
public:
    void Seed(std::uint64_t seed) { m_state = seed; }
    // [0, 1)
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }
    float Pick(const FloatRange& range) { return range.min == range.max ? range.min : Range(range.min, range.max); }

private:
    std::uint64_t m_state = 0;
};

} // namespace sudsy
