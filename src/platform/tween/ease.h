#pragma once

namespace sudsy {

// Ease curves by number. Scene data and call sites name them as plain numbers, so the values are fixed.
enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};

inline constexpr int kEaseTypeCount = 33;

// The curves the game's own components pick, as the numbers the tween calls take.
inline constexpr int kEaseOutCirc = static_cast<int>(EaseType::easeOutCirc);
inline constexpr int kEaseInBack = static_cast<int>(EaseType::easeInBack);
inline constexpr int kEaseOutBack = static_cast<int>(EaseType::easeOutBack);
inline constexpr int kEaseOutElastic = static_cast<int>(EaseType::easeOutElastic);

constexpr bool IsEaseType(int number) {
    return number >= 0 && number < kEaseTypeCount;
}

// The eased fraction for an elapsed fraction t: 0 at t = 0 and 1 at t = 1 for every curve; back, elastic,
// spring and punch leave 0..1 in between. t is clamped to 0..1. A number outside the table reads as linear.
float EaseFraction(EaseType curve, float t);

// start + (end - start) * EaseFraction(curve, t).
float Ease(EaseType curve, float start, float end, float t);

// The curve's name as in the table ("easeOutExpo"); "unknown" outside it.
const char* EaseName(EaseType curve);

} // namespace sudsy
