/*
 * Generates sine clips and measures what the loopback device renders from them. A test builds a
 * clip with Sine or SineClip, starts it, then pulls frames with Render; the mix moves on by the
 * frames asked for, so results do not hang on real time. ToneAmplitude and Peak turn the frames
 * into one number, and the Settled versions first discard the start of the mix.
 */
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace sudsy::audio_test {

// Clips are made at the device's own rate, so at pitch 1 a frame of clip is a frame of output.
constexpr int kRate = AudioDevice::kLoopbackRate;
// 0.1 s less a little: a whole number of cycles for every tone below, so the tone measure is exact.
constexpr int kWindow = 4400;
// Tied to kWindow: at a rate of 44100 one cycle takes 100 frames and the window holds 44. Change
// either and the tone measure may stop being exact.
constexpr float kTone = 441.0f;

// Interleaved samples, with the same value in each channel. The amplitude must stay within 1,
// where 32767 just fits 16 bits; 0.2 peaks at 6553.
inline std::vector<std::int16_t> Sine(float frequency, float seconds, float amplitude, int channels = 1,
                                      int rate = kRate) {
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / rate;
        for (int c = 0; c < channels; ++c) {
            samples.push_back(static_cast<std::int16_t>(std::lround(32767.0 * amplitude * std::sin(phase))));
        }
    }
    return samples;
}

inline std::shared_ptr<AudioClip> SineClip(const std::string& name, float frequency, float seconds,
                                           float amplitude = 0.2f) {
    return std::make_shared<AudioClip>(name, Sine(frequency, seconds, amplitude), 1, kRate);
}

inline std::vector<float> Render(int frames) {
    return AudioDevice::RenderSamples(frames);
}

inline std::vector<float> RenderSeconds(float seconds) {
    return Render(static_cast<int>(std::lround(seconds * static_cast<float>(kRate))));
}

// Amplitude of one tone in the left channel (Goertzel); exact for a whole number of cycles.
inline float ToneAmplitude(const std::vector<float>& interleaved, float frequency) {
    const size_t frames = interleaved.size() / AudioDevice::kLoopbackChannels;
    double re = 0.0;
    double im = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate;
        // Stepping by the channel count picks the first sample of each frame, the left channel.
        re += interleaved[i * AudioDevice::kLoopbackChannels] * std::cos(phase);
        im += interleaved[i * AudioDevice::kLoopbackChannels] * std::sin(phase);
    }
    // A sine correlated with itself sums to half its amplitude per frame, hence the factor 2. The
    // input must hold at least one frame.
    return static_cast<float>(2.0 * std::hypot(re, im) / static_cast<double>(frames));
}

// Looks at both channels and gives 0 for an empty buffer.
inline float Peak(const std::vector<float>& interleaved) {
    float peak = 0.0f;
    for (float sample : interleaved) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Mixes past the gain ramp that follows a change, then measures one window.
inline float SettledTone(float frequency = kTone) {
    Render(1024);
    return ToneAmplitude(Render(kWindow), frequency);
}

inline float SettledPeak() {
    Render(1024);
    return Peak(Render(kWindow));
}

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback); }
    // Closes the device so that the next test opens a fresh one.
    void TearDown() override { AudioDevice::Close(); }
};

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sudsy_audio_XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs the string's own
        // buffer, not a copy.
        if (const char* made = mkdtemp(pattern.data())) {
            m_path = made;
        } else {
            ADD_FAILURE() << "could not create a temporary directory from " << pattern;
        }
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace sudsy::audio_test
