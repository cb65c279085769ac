/*
 * Creates sample buffers and alters them in place. Mixing and reverb go through the templates
 * Render and Process, which handle the wrapping on loops, while the level functions scale the
 * whole buffer by one factor. Fade and RemoveDc choose their method by whether the clip loops.
 */
#include "clip.h"

#include <algorithm>
#include <numeric>

namespace sudsy::soundgen {

namespace {

// Gives at least one frame, which keeps the divisions by Size() and the modulo in At valid.
size_t Frames(double seconds) {
    return static_cast<size_t>(std::max(1L, std::lround(seconds * kSampleRate)));
}

} // namespace

Clip Clip::OneShot(double seconds) {
    return Clip(Frames(seconds), false);
}

Clip Clip::Loop(double seconds) {
    return Clip(Frames(seconds), true);
}

void Clip::Mix(const Clip& other, double at, double gain) {
    Render(at, other.Seconds(), [&other, gain, i = size_t{0}](double) mutable { return gain * other.m_samples[i++]; });
}

void Clip::AddReverb(double wet, double feedback, double damping) {
    // On a loop, the warm-up pass of Process fills the delay lines with the end of the clip, so
    // its tail sounds over the start.
    Reverb reverb(feedback, damping);
    Process([&reverb, wet](float x) { return x + wet * reverb.Process(x); });
}

void Clip::RemoveDc() {
    if (m_loop) {
        // One constant offset leaves every step between neighbours unchanged, the seam included.
        const double mean = std::accumulate(m_samples.begin(), m_samples.end(), 0.0) / static_cast<double>(Size());
        for (float& x : m_samples) {
            x = static_cast<float>(x - mean);
        }
        return;
    }
    Biquad highPass(Biquad::Kind::HighPass, 20.0, 0.707);
    Process([&highPass](float x) { return highPass.Process(x); });
}

void Clip::Fade(double inSeconds, double outSeconds) {
    if (m_loop) {
        return;
    }
    // Capped at the clip's length; on a very short clip the two fades overlap and multiply.
    const size_t fadeIn = std::min(Size(), Frames(inSeconds));
    const size_t fadeOut = std::min(Size(), Frames(outSeconds));
    for (size_t i = 0; i < fadeIn; ++i) {
        m_samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn));
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        // u ends at 1, so the last sample is scaled to zero.
        const double u = static_cast<double>(i + 1) / fadeOut;
        m_samples[Size() - fadeOut + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * u));
    }
}

void Clip::NormalisePeak(double db) {
    const float peak = Peak();
    if (peak <= 0.0f) {
        return;
    }
    const auto scale = static_cast<float>(DbToGain(db) / peak);
    for (float& x : m_samples) {
        x *= scale;
    }
}

void Clip::LimitRms(double db) {
    const double power =
        std::inner_product(m_samples.begin(), m_samples.end(), m_samples.begin(), 0.0) / static_cast<double>(Size());
    const double limit = DbToGain(db);
    // Compares squares, so silence returns here before the division below.
    if (power <= limit * limit) {
        return;
    }
    const auto scale = static_cast<float>(limit / std::sqrt(power));
    for (float& x : m_samples) {
        x *= scale;
    }
}

float Clip::Peak() const {
    float peak = 0.0f;
    for (float x : m_samples) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

} // namespace sudsy::soundgen
