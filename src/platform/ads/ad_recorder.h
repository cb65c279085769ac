#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace sudsy {

struct AdRecord {
    enum class Kind { Call, Event };
    // "admob" or "vexa".
    std::string network;
    Kind kind = Kind::Call;
    // The call ("LoadInterstitial", "IsReady") or the event ("onAdLoaded", "result") as the game sees it.
    std::string name;
    // Arguments and results, e.g. "rewardedVideo -> true", "finished".
    std::string detail;
    double realTime = 0.0;

    // "admob call LoadInterstitial" / "vexa event result finished".
    std::string ToString() const;
};

// Every call the game makes on the ad networks and every event they deliver, oldest first. Bounded: a long run
// keeps the latest kCapacity.
class AdRecorder {
public:
    static constexpr std::size_t kCapacity = 4096;

    void Add(AdRecord record);
    void Clear() { m_records.clear(); }
    std::vector<AdRecord> Records() const { return {m_records.begin(), m_records.end()}; }
    // The records as strings (ToString), optionally only those starting with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix = {}) const;
    int Count(const std::string& line) const;

private:
    std::deque<AdRecord> m_records;
};

} // namespace sudsy
