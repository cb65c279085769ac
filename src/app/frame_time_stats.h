#pragma once

#include <array>
#include <cstdint>

namespace sudsy {

// How long frames took, summed up in a fixed amount of memory however long the run: the count, the total, the
// worst, and a histogram of buckets 4 % wide from 1 µs to about a minute, from which the median is read.
class FrameTimeStats {
public:
    void Add(double seconds);

    std::int64_t Count() const { return m_count; }
    double Total() const { return m_total; }
    double Worst() const { return m_worst; }
    // The middle frame's time, to within the 4 % width of a bucket; 0 without frames.
    double Median() const { return Quantile(0.5); }
    // The time below which `fraction` of the frames fall (0.5 the median, 0.99 the 99th percentile).
    double Quantile(double fraction) const;

private:
    static constexpr double kSmallest = 1e-6;
    static constexpr double kGrowth = 1.04;
    static constexpr std::size_t kBuckets = 460;

    std::array<std::int64_t, kBuckets> m_buckets{};
    std::int64_t m_count = 0;
    double m_total = 0.0;
    double m_worst = 0.0;
};

} // namespace sudsy
