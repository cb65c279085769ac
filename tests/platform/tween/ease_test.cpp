/*
 * Checks the easing curves as plain functions of a fraction, with no world or frames involved. One
 * test runs through the curve numbers for the fixed ends and the clamping, the next compares
 * single samples with a table, another scans curves for the highest or lowest value they reach,
 * and the last covers interpolation, names and numbers that are no curve. Curves are addressed by
 * raw number in places, so the tests pin the enum's numbering as well as the formulas.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace sudsy {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int number = 0; number < kEaseTypeCount; ++number) {
        const auto curve = static_cast<EaseType>(number);
        // Zero has to come out exactly, while the end may be a few float steps off one, which
        // EXPECT_FLOAT_EQ allows.
        EXPECT_EQ(EaseFraction(curve, 0.0f), 0.0f) << EaseName(curve);
        EXPECT_FLOAT_EQ(EaseFraction(curve, 1.0f), 1.0f) << EaseName(curve);
        EXPECT_FLOAT_EQ(EaseFraction(curve, 7.0f), EaseFraction(curve, 1.0f)) << "clamped: " << EaseName(curve);
        EXPECT_EQ(EaseFraction(curve, -1.0f), 0.0f) << "clamped: " << EaseName(curve);
    }
}

TEST(EaseTest, KnownValuesOfTheStandardCurves) {
    struct Case {
        // Cast straight to EaseType, so reordering the enumerators breaks rows of the table even
        // when the formulas stay right.
        int number;
        float t;
        float expected;
    };
    const float halfPiCos = 1.0f - std::cos(3.14159265f / 4.0f);
    // Number 5 at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and number 18 at 0.6 is 1 - sqrt(1 - 0.36) =
    // 0.2.
    const Case cases[] = {
        {0, 0.5f, 0.25f},      {1, 0.5f, 0.75f},        {2, 0.25f, 0.125f},      {3, 0.5f, 0.125f},
        {4, 0.5f, 0.875f},     {5, 0.75f, 0.9375f},     {6, 0.5f, 0.0625f},      {7, 0.5f, 0.9375f},
        {8, 0.5f, 0.5f},       {9, 0.5f, 0.03125f},     {10, 0.5f, 0.96875f},    {11, 0.25f, 0.015625f},
        {12, 0.5f, halfPiCos}, {13, 1.0f / 3.0f, 0.5f}, {14, 0.5f, 0.5f},        {15, 0.5f, 0.03125f},
        {16, 0.5f, 0.96875f},  {17, 0.25f, 0.015625f},  {18, 0.6f, 0.2f},        {19, 0.5f, 0.8660254f},
        {20, 0.5f, 0.5f},      {21, 0.3f, 0.3f},        {22, 0.5f, 1.0510158f},  {23, 0.5f, 0.234375f},
        {24, 0.5f, 0.765625f}, {25, 0.5f, 0.5f},        {26, 0.5f, -0.0876975f}, {27, 0.5f, 1.0876975f},
        {28, 0.5f, 0.5f},      {29, 0.5f, -0.015625f},  {30, 0.5f, 1.015625f},   {31, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const auto curve = static_cast<EaseType>(c.number);
        EXPECT_NEAR(EaseFraction(curve, c.t), c.expected, 1e-5f) << c.number << " " << EaseName(curve);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheRangeWhereTheyShould) {
    // Samples the curve every 0.001 and keeps the largest or smallest value; the start value of 10
    // or -10 lies far outside the curves, so the first sample replaces it.
    auto extreme = [](EaseType curve, float from, float to, bool max) {
        float best = max ? -10.0f : 10.0f;
        for (float t = from; t <= to; t += 0.001f) {
            const float v = EaseFraction(curve, t);
            best = max ? std::max(best, v) : std::min(best, v);
        }
        return best;
    };
    // Pop-ups: the spring passes the end in the second half and settles on it.
    EXPECT_GT(extreme(EaseType::spring, 0.5f, 1.0f, true), 1.08f);
    // Close to one shortly before the end, so reaching the clamp at 1 makes no visible jump.
    EXPECT_NEAR(EaseFraction(EaseType::spring, 0.999f), 1.0f, 0.01f);
    // Back: 1.70158 gives the classic 10 % dip.
    EXPECT_NEAR(extreme(EaseType::easeInBack, 0.0f, 1.0f, false), -0.1002f, 5e-4f);
    EXPECT_NEAR(extreme(EaseType::easeOutBack, 0.0f, 1.0f, true), 1.1002f, 5e-4f);
    EXPECT_GT(extreme(EaseType::easeOutElastic, 0.0f, 1.0f, true), 1.3f);
    EXPECT_GT(extreme(EaseType::punch, 0.0f, 0.5f, true), 1.4f);
    EXPECT_LT(extreme(EaseType::punch, 0.5f, 1.0f, false), 0.9f);
    EXPECT_LE(extreme(EaseType::easeOutBounce, 0.0f, 1.0f, true), 1.0f);
}

TEST(EaseTest, EaseInterpolatesBetweenStartAndEndAndUnknownNumbersReadAsLinear) {
    EXPECT_FLOAT_EQ(Ease(EaseType::easeInQuad, 10.0f, 20.0f, 0.5f), 12.5f);
    // A falling range works the same way: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Ease(EaseType::linear, 1.0f, 0.0f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(EaseFraction(static_cast<EaseType>(40), 0.3f), 0.3f);
    EXPECT_FALSE(IsEaseType(33));
    EXPECT_FALSE(IsEaseType(-1));
    EXPECT_STREQ(EaseName(EaseType::easeOutExpo), "easeOutExpo");
    EXPECT_STREQ(EaseName(EaseType::punch), "punch");
}

} // namespace
} // namespace sudsy
