/*
 * Judges finished audio in two steps. Measure boils the samples down to a handful of levels and
 * steps, and Problems compares those numbers with the limits for the clip's kind, without seeing
 * the samples again. An empty list of problems means that every test passed.
 */
#include "clip_check.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace sudsy::soundgen {

namespace {

constexpr size_t kEdgeFrames = kSampleRate / 200; // 5 ms: where a step at the seam is compared
constexpr size_t kLevelFrames = kSampleRate / 10; // 100 ms: where a loop must not fall silent

// The caller keeps from + count within the samples. A count of 0 is divided by 1 and so gives the
// -200 dB floor of GainToDb.
double RmsDb(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return GainToDb(std::sqrt(sum / static_cast<double>(std::max<size_t>(count, 1))));
}

} // namespace

ClipStats ClipCheck::Measure(const std::vector<float>& samples) {
    ClipStats stats;
    // With no samples the defaults stand, and their -200 dB levels and zero length fail the checks
    // in Problems.
    if (samples.empty()) {
        return stats;
    }
    const size_t n = samples.size();
    const size_t edge = std::min(kEdgeFrames, n);
    stats.seconds = static_cast<double>(n) / kSampleRate;
    float peak = 0.0f;
    for (float x : samples) {
        peak = std::max(peak, std::abs(x));
    }
    stats.peakDb = GainToDb(peak);
    stats.rmsDb = RmsDb(samples, 0, n);
    stats.firstSample = samples.front();
    stats.lastSample = samples.back();
    stats.seamStep = std::abs(samples.front() - samples.back());
    // Walks inwards from both ends at once. As i stays below edge, and edge is at most n, the
    // index n - i - 1 never drops under 0.
    for (size_t i = 1; i < edge; ++i) {
        stats.localStep = std::max({stats.localStep, static_cast<double>(std::abs(samples[i] - samples[i - 1])),
                                    static_cast<double>(std::abs(samples[n - i] - samples[n - i - 1]))});
    }
    const size_t level = std::min(kLevelFrames, n);
    stats.headRmsDb = RmsDb(samples, 0, level);
    stats.tailRmsDb = RmsDb(samples, n - level, level);
    return stats;
}

std::vector<std::string> ClipCheck::Problems(const ClipStats& stats, ClipKind kind) {
    std::vector<std::string> problems;
    // Failures are gathered rather than stopping at the first, so one call reports them all.
    const auto expect = [&problems](bool ok, std::string what) {
        if (!ok) {
            problems.push_back(std::move(what));
        }
    };
    expect(stats.peakDb <= -1.0, "peak within 1 dB of full scale");
    expect(stats.peakDb >= -12.0, "peak below -12 dBFS, not normalised");
    expect(stats.rmsDb >= -45.0, "nearly silent");
    if (kind == ClipKind::OneShot) {
        expect(stats.seconds >= 0.03 && stats.seconds <= 4.0, "one-shot not between 0.03 and 4 s");
        expect(std::abs(stats.firstSample) <= 0.002 && std::abs(stats.lastSample) <= 0.002,
               "one-shot does not start and end at rest");
        // The seam tests below mean nothing for a clip that does not wrap.
        return problems;
    }
    if (kind == ClipKind::Music) {
        expect(stats.seconds >= 8.0 && stats.seconds <= 16.0, "music loop not between 8 and 16 s");
    } else {
        expect(stats.seconds >= 0.5 && stats.seconds <= 8.0, "effect loop not between 0.5 and 8 s");
    }
    // Wrapping must look like any other step near the seam, and the loop must not fade out or in around it.
    expect(stats.seamStep <= 1.5 * stats.localStep + 0.002, "loop seam steps further than the signal around it");
    // With an overall RMS of -20 dB, the first and last 100 ms must each reach -44 dB.
    expect(stats.headRmsDb >= stats.rmsDb - 24.0 && stats.tailRmsDb >= stats.rmsDb - 24.0,
           "loop dips to silence at its seam");
    return problems;
}

} // namespace sudsy::soundgen
