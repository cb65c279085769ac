/*
 * Sorts frame times into buckets that grow by a constant factor, so a quantile is found by
 * counting up through them without keeping the single times.
 */
#include "app/frame_time_stats.h"

#include <algorithm>
#include <cmath>

namespace sudsy {

void FrameTimeStats::Add(double seconds) {
    seconds = std::max(seconds, 0.0);
    ++m_count;
    m_total += seconds;
    m_worst = std::max(m_worst, seconds);
    // 10 ms is 10000 times kSmallest, about 234.8 steps, so bucket 234. Longer times than the
    // table covers share the last bucket.
    const double steps = seconds > kSmallest ? std::log(seconds / kSmallest) / std::log(kGrowth) : 0.0;
    ++m_buckets[std::min(static_cast<std::size_t>(steps), kBuckets - 1)];
}

double FrameTimeStats::Quantile(double fraction) const {
    if (m_count == 0) {
        return 0.0;
    }
    // Rank counts from 0: the median of 4 frames is rank 1, the second shortest.
    const auto rank = static_cast<std::int64_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(m_count - 1));
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += m_buckets[i];
        if (seen > rank) {
            // The middle of the bucket (geometrically), never past the worst frame actually seen.
            const double middle = kSmallest * std::pow(kGrowth, static_cast<double>(i) + 0.5);
            return std::min(middle, m_worst);
        }
    }
    return m_worst;
}

} // namespace sudsy
