#pragma once

#include <atomic>
#include <cstdint>

namespace sudsy {

// The pixels one feed's pictures may cost to decode, shared by that feed's picture fetches: a feed naming
// hundreds of large pictures stops costing work once its budget is spent. Thread-safe.
class PictureBudget {
public:
    // Eight pictures of the largest size allowed, one per slot of the more-games panel.
    static constexpr std::uint64_t kFeedPixels = std::uint64_t{8} * 4096 * 4096;

    explicit PictureBudget(std::uint64_t pixels = kFeedPixels) : m_left(pixels) {}

    // Spends `pixels` if that many are left; false (and nothing spent) otherwise.
    bool Take(std::uint64_t pixels) {
        std::uint64_t left = m_left.load();
        while (left >= pixels) {
            if (m_left.compare_exchange_weak(left, left - pixels)) {
                return true;
            }
        }
        return false;
    }
    std::uint64_t Left() const { return m_left.load(); }

private:
    std::atomic<std::uint64_t> m_left;
};

} // namespace sudsy
