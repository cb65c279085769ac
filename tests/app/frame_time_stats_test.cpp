/*
 * Feeds 200,000 made-up frame times per case into FrameTimeStats and compares its summary with the
 * plain sums and maxima of the input, then reads an empty instance.
 */
#include "app/frame_time_stats.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace sudsy {
namespace {

// The summary is a fixed block of memory: a run of any length costs the same.
static_assert(std::is_trivially_copyable_v<FrameTimeStats>);

TEST(FrameTimeStatsTest, ReadsMedianPercentileAndWorstFromItsBuckets) {
    struct Case {
        const char* name;
        double usual;  // most frames
        double rare;   // one frame in a hundred
        double median; // expected, within a bucket
        double p99;
    };
    const Case cases[] = {
        {"fast headless frames", 11e-6, 0.3, 11e-6, 11e-6},
        {"a windowed run", 0.0166, 0.05, 0.0166, 0.0166},
        {"every frame slow", 0.2, 0.2, 0.2, 0.2},
        {"below the smallest bucket", 1e-8, 1e-8, 1e-8, 1e-8},
    };
    for (const Case& c : cases) {
        FrameTimeStats stats;
        constexpr int kFrames = 200'000;
        double total = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            // Of 200,000 frames 198,000 get the usual time and 2,000 the rare one, so the 99th
            // percentile falls on the last usual frame: the first case expects 11e-6 there, not
            // 0.3.
            const double seconds = i % 100 == 99 ? c.rare : c.usual;
            stats.Add(seconds);
            total += seconds;
        }
        EXPECT_EQ(stats.Count(), kFrames) << c.name;
        EXPECT_NEAR(stats.Total(), total, total * 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(stats.Worst(), std::max(c.usual, c.rare)) << c.name;
        // Quantiles come from buckets, so they are compared within 4 % of the expected value:
        // 0.0166 passes from about 0.0159 to 0.0173.
        EXPECT_NEAR(stats.Median(), c.median, c.median * 0.04) << c.name;
        EXPECT_NEAR(stats.Quantile(0.99), c.p99, c.p99 * 0.04) << c.name;
        EXPECT_NEAR(stats.Quantile(1.0), std::max(c.usual, c.rare), std::max(c.usual, c.rare) * 0.04) << c.name;
    }
}

TEST(FrameTimeStatsTest, WithoutFramesEverythingIsZero) {
    const FrameTimeStats stats;
    EXPECT_EQ(stats.Count(), 0);
    EXPECT_EQ(stats.Median(), 0.0);
    EXPECT_EQ(stats.Worst(), 0.0);
}

} // namespace
} // namespace sudsy
