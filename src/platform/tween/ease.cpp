/*
 * Turns the elapsed fraction of an animation into an eased fraction and blends two numbers by it.
 * EaseFraction clamps its input and picks one closed formula by curve number; the bounce and
 * elastic cases build on the shared helpers OutBounce and ElasticWave. Ease stretches the result
 * onto a start and end value. No state is kept between calls, so the result depends on the
 * arguments alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace sudsy {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: easeInBack dips to about -0.1 near t = 0.42, and
// easeOutBack mirrors that above 1.
constexpr float kBack = 1.70158f;
// Each half of the in-out curve is drawn at half height, so the constant is raised to keep the
// overshoot near 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: period 0.3 (0.45 for in-out), amplitude 1, so the phase shift is period / 4.
constexpr float kElasticPeriod = 0.3f;
// Measured in v = 2t - 1, which runs twice as fast as t, so one swing of 0.45 lasts 0.225 of the
// tween.
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

// Four parabolas with the same steepness n = d * d, each shifted to its own low point. They meet
// at exactly 1: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75. Changing one
// offset without its shift opens a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// sin((u - period / 4) * 2 pi / period): -1 at u = 0.
float ElasticWave(float u, float period) {
    return std::sin((u - period / 4.0f) * 2.0f * kPi / period);
}

} // namespace

float EaseFraction(EaseType curve, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Signed distance to the end, -1..0. The out curves are in curves mirrored through it: even
    // powers are subtracted from 1, odd powers keep their sign and are added. easeOutQuart at t =
    // 0.5 gives 1 - 0.0625 = 0.9375.
    const float u = t - 1.0f;
    switch (curve) {
    case EaseType::easeInQuad:
        return t * t;
    case EaseType::easeOutQuad:
        return t * (2.0f - t);
    case EaseType::easeInOutQuad:
        // Both halves give 0.5 at t = 0.5; the factor 2 is what makes them meet there.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case EaseType::easeInCubic:
        return t * t * t;
    case EaseType::easeOutCubic:
        return u * u * u + 1.0f;
    case EaseType::easeInOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 4.0f * u * u * u + 1.0f;
    case EaseType::easeInQuart:
        return t * t * t * t;
    case EaseType::easeOutQuart:
        return 1.0f - u * u * u * u;
    case EaseType::easeInOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case EaseType::easeInQuint:
        return t * t * t * t * t;
    case EaseType::easeOutQuint:
        return u * u * u * u * u + 1.0f;
    case EaseType::easeInOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 16.0f * u * u * u * u * u + 1.0f;
    case EaseType::easeInSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::easeOutSine:
        return std::sin(t * kPi / 2.0f);
    case EaseType::easeInOutSine:
        return (1.0f - std::cos(kPi * t)) / 2.0f;
    case EaseType::easeInExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0, so the exact end is returned by
        // hand.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * u);
    case EaseType::easeOutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::easeInOutExpo:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case EaseType::easeInCirc:
        // The clamp above keeps the root's argument from going negative.
        return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc:
        return std::sqrt(1.0f - u * u);
    case EaseType::easeInOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - 4.0f * u * u) + 1.0f) / 2.0f;
    case EaseType::linear:
        return t;
    case EaseType::spring: {
        const float rest = 1.0f - t;
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
    }
    case EaseType::easeInBounce:
        return 1.0f - OutBounce(1.0f - t);
    case EaseType::easeOutBounce:
        return OutBounce(t);
    case EaseType::easeInOutBounce:
        // Plays the in bounce at half size, then the out bounce. At t = 0.25 it is (1 -
        // OutBounce(0.5)) / 2, about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case EaseType::easeInBack:
        return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::easeOutBack:
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    case EaseType::easeInOutBack: {
        const float s = 2.0f * t;
        if (s < 1.0f) {
            return s * s * ((kBackInOut + 1.0f) * s - kBackInOut) / 2.0f;
        }
        const float v = s - 2.0f;
        return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
    case EaseType::easeInElastic:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return -std::pow(2.0f, 10.0f * u) * ElasticWave(u, kElasticPeriod);
    case EaseType::easeOutElastic:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        // The wave swings around 1 while the power shrinks it: at t = 0.15 the wave is 1, giving
        // 2^-1.5 + 1, about 1.35.
        return std::pow(2.0f, -10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
    case EaseType::easeInOutElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        const float v = 2.0f * t - 1.0f;
        const float wave = ElasticWave(v, kElasticInOutPeriod);
        // The halves meet at v = 0, where the wave is -1 and both give 0.5.
        return v < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * v) * wave : 0.5f * std::pow(2.0f, -10.0f * v) * wave + 1.0f;
    }
    // At t = 1/3 the cosine is -1, so the value is 1 + 4/9, about 1.44.
    case EaseType::punch:
        // A kick past the end, then a shake that dies away on it.
        return 1.0f - (1.0f - t) * (1.0f - t) * std::cos(3.0f * kPi * t);
    }
    return t;
}

float Ease(EaseType curve, float start, float end, float t) {
    return start + (end - start) * EaseFraction(curve, t);
}

const char* EaseName(EaseType curve) {
    // Indexed by the enum's value, so the order here must follow the numbering in the header.
    static constexpr const char* kNames[kEaseTypeCount] = {
        "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
        "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
        "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
        "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
        "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
        "easeOutElastic", "easeInOutElastic", "punch"};
    const int number = static_cast<int>(curve);
    return IsEaseType(number) ? kNames[number] : "unknown";
}

} // namespace sudsy
