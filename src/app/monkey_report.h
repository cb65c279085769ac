#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sudsy {

// What a monkey run did in each scene: events sent, error lines logged, how much memory the process held at the
// start and end of its visits (scene cycles), and the longest frame. Memory is the resident set of the process.
// The first visits fill the caches (art, sounds, fonts of every scene met), so memory is judged after a warm-up:
// the end of a scene's first visit after it ("settled") against the ends of its later visits.
class MonkeyReport {
public:
    struct Scene {
        std::int64_t events = 0;
        std::int64_t errors = 0;
        int visits = 0;
        long firstStartKb = 0;
        long firstEndKb = 0;
        // At the end of the first visit that ended after the warm-up; 0 when none did.
        long settledKb = 0;
        // The largest resident set at the end of any visit after that one, and at the end of the last visit.
        long laterEndMaxKb = 0;
        long lastEndKb = 0;
        double worstFrameMs = 0.0;
    };

    MonkeyReport();
    ~MonkeyReport();
    MonkeyReport(const MonkeyReport&) = delete;
    MonkeyReport& operator=(const MonkeyReport&) = delete;

    // Once a frame, with the scene that runs it.
    void Frame(const std::string& scene);
    void Event() { ++m_scenes[m_current].events; }
    // The warm-up is over.
    void Warm() { m_warm = true; }
    // Closes the visit in progress and logs one line per scene: "Monkey scene NAME: events E, errors R, visits V,
    // memory MB first A..B, settled S, later max C, last D, worst frame F ms".
    void Finish();

    const std::map<std::string, Scene>& Scenes() const { return m_scenes; }
    static long ResidentKilobytes();

private:
    void EndVisit();

    std::map<std::string, Scene> m_scenes;
    std::string m_current;
    bool m_inVisit = false;
    bool m_warm = false;
    long m_lastSampleKb = 0;
    int m_framesSinceSample = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastFrame;
    // Error lines are counted by the log's tap, which may run on any thread.
    std::atomic<std::int64_t> m_errors{0};
    std::int64_t m_errorsCounted = 0;
    int m_tap = -1;
};

} // namespace sudsy
