#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "dsp.h"

namespace sudsy::soundgen {

// A mono buffer of samples at kSampleRate that sounds are rendered into.
// A loop clip wraps everything written past its end back to its start, so the tails of late notes ring on into the
// first bars and the loop point needs no cross-fade; its processors run circularly for the same reason.
class Clip {
public:
    static Clip OneShot(double seconds);
    static Clip Loop(double seconds);

    bool IsLoop() const { return m_loop; }
    size_t Size() const { return m_samples.size(); }
    double Seconds() const { return static_cast<double>(m_samples.size()) / kSampleRate; }
    const std::vector<float>& Samples() const { return m_samples; }
    float At(size_t index) const { return m_samples[index % m_samples.size()]; }

    // Adds fn(t) for t (seconds since `at`) running over [0, seconds).
    template <class F> void Render(double at, double seconds, F&& fn) {
        const auto size = static_cast<long>(m_samples.size());
        const long count = std::lround(seconds * kSampleRate);
        long index = std::lround(at * kSampleRate);
        if (m_loop) {
            index = ((index % size) + size) % size;
        }
        for (long i = 0; i < count; ++i, ++index) {
            if (m_loop && index == size) {
                index = 0;
            } else if (!m_loop && (index < 0 || index >= size)) {
                continue;
            }
            m_samples[static_cast<size_t>(index)] += static_cast<float>(fn(static_cast<double>(i) / kSampleRate));
        }
    }

    // Replaces every sample x by fn(x), fn being a stateful processor such as a filter. On a loop fn first runs once
    // over the whole buffer to warm up, so the state it carries across the seam is the state it ends with.
    template <class F> void Process(F&& fn) {
        if (m_loop) {
            for (float x : m_samples) {
                fn(x);
            }
        }
        for (float& x : m_samples) {
            x = static_cast<float>(fn(x));
        }
    }

    void Mix(const Clip& other, double at, double gain);
    void AddReverb(double wet, double feedback, double damping);
    // Loops lose their mean; one-shots go through a gentle 20 Hz high-pass.
    void RemoveDc();
    // Raised-cosine fades at both ends of a one-shot; a loop is left as it is.
    void Fade(double inSeconds, double outSeconds);
    void NormalisePeak(double db);
    // Scales the clip down, never up, so its RMS level is at most `db`.
    void LimitRms(double db);
    float Peak() const;

private:
    Clip(size_t frames, bool loop) : m_samples(frames, 0.0f), m_loop(loop) {}

    std::vector<float> m_samples;
    bool m_loop;
};

} // namespace sudsy::soundgen
