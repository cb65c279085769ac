/*
 * Turns a steady run of Frame calls into one tally per scene name. A call first charges the errors
 * and the time since the previous call to the scene that was running, and only then looks whether
 * the scene has changed; a change closes the old visit and opens a new one. Memory is sampled at
 * the start of a visit and at intervals within it, and the latest sample stands as the visit's
 * end. Finish takes a last sample, closes the visit still open and logs the tallies.
 */
#include "app/monkey_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "platform/log/log.h"

namespace sudsy {
namespace {

// Reading /proc every frame would cost more than the frames; a visit's end is the last sample taken in it.
constexpr int kFramesPerSample = 30;

double Megabytes(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

} // namespace

MonkeyReport::MonkeyReport() {
    m_tap = Log::AddTap([this](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) {
            ++m_errors;
        }
    });
}

MonkeyReport::~MonkeyReport() {
    Log::RemoveTap(m_tap);
}

long MonkeyReport::ResidentKilobytes() {
    // The second number in statm is the resident set in pages, so 25600 pages of 4096 bytes come
    // to 25600 * 4 = 102400 KB. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void MonkeyReport::Frame(const std::string& scene) {
    const auto now = std::chrono::steady_clock::now();
    const std::int64_t errors = m_errors.load();
    if (m_inVisit) {
        Scene& current = m_scenes[m_current];
        current.errors += errors - m_errorsCounted;
        if (m_lastFrame) {
            const double ms = std::chrono::duration<double, std::milli>(now - *m_lastFrame).count();
            current.worstFrameMs = std::max(current.worstFrameMs, ms);
        }
    }
    m_errorsCounted = errors;
    m_lastFrame = now;
    if (!m_inVisit || scene != m_current) {
        if (m_inVisit) {
            // Must come before m_current and m_lastSampleKb move on, as it files the old visit's
            // last sample under the old name.
            EndVisit();
        }
        m_current = scene;
        m_inVisit = true;
        m_lastSampleKb = ResidentKilobytes();
        m_framesSinceSample = 0;
        Scene& entered = m_scenes[scene];
        if (++entered.visits == 1) {
            entered.firstStartKb = m_lastSampleKb;
        }
        return;
    }
    if (++m_framesSinceSample >= kFramesPerSample) {
        m_framesSinceSample = 0;
        m_lastSampleKb = ResidentKilobytes();
    }
}

void MonkeyReport::EndVisit() {
    Scene& left = m_scenes[m_current];
    left.lastEndKb = m_lastSampleKb;
    if (left.visits == 1) {
        left.firstEndKb = m_lastSampleKb;
    }
    if (!m_warm) {
        return;
    }
    // Zero means no visit has settled yet. With warm visits ending at 300, 310 and 305 MB, settled
    // stays 300, the later maximum is 310 and the last is 305.
    if (left.settledKb == 0) {
        left.settledKb = m_lastSampleKb;
    } else {
        left.laterEndMaxKb = std::max(left.laterEndMaxKb, m_lastSampleKb);
    }
}

void MonkeyReport::Finish() {
    if (m_inVisit) {
        m_scenes[m_current].errors += m_errors.load() - m_errorsCounted;
        m_errorsCounted = m_errors.load();
        m_lastSampleKb = ResidentKilobytes();
        EndVisit();
        m_inVisit = false;
    }
    for (const auto& [name, scene] : m_scenes) {
        char line[320];
        std::snprintf(line, sizeof line,
                      "Monkey scene %s: events %lld, errors %lld, visits %d, memory MB first %.1f..%.1f, settled "
                      "%.1f, later max %.1f, last %.1f, worst frame %.1f ms",
                      name.c_str(), static_cast<long long>(scene.events), static_cast<long long>(scene.errors),
                      scene.visits, Megabytes(scene.firstStartKb), Megabytes(scene.firstEndKb),
                      Megabytes(scene.settledKb), Megabytes(scene.laterEndMaxKb), Megabytes(scene.lastEndKb),
                      scene.worstFrameMs);
        Log::Info(line);
    }
}

} // namespace sudsy
