/*
 * Measures two costs of the audio layer on a loopback device: mixing many looping voices, and
 * firing one-shots from a single voice. Each benchmark opens the device before it makes its clip
 * and voices, and clears or stops the voices before closing it. Mixing is driven by an explicit
 * render call inside the timed loop, while the one-shot loop renders nothing.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace sudsy {
namespace {

// A mono 441 Hz sine with a peak of 6000, well inside 16 bits. One second holds 441 whole cycles,
// so a looped clip wraps without a jump; half a second holds 220.5.
std::shared_ptr<AudioClip> Tone(float seconds) {
    const int frames = static_cast<int>(seconds * AudioDevice::kLoopbackRate);
    std::vector<std::int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(
            6000.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i / AudioDevice::kLoopbackRate));
    }
    return std::make_shared<AudioClip>("tone", std::move(samples), 1, AudioDevice::kLoopbackRate);
}

// Mixing cost of N looping voices, per 1024-frame block (23 ms of sound).
void BM_MixLoopingVoices(benchmark::State& state) {
    AudioDevice::Open(AudioDeviceMode::Loopback);
    const auto clip = Tone(1.0f);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        voices.push_back(std::make_unique<AudioVoice>("voice"));
        voices.back()->SetClip(clip);
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(AudioDevice::RenderSamples(1024));
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    // Destroys the voices while the device is still open.
    voices.clear();
    AudioDevice::Close();
}
BENCHMARK(BM_MixLoopingVoices)->Arg(1)->Arg(16)->Arg(64);

// What a burst of one-shots costs the game thread (pool search, replacing the oldest, source start).
void BM_PlayOneShot(benchmark::State& state) {
    AudioDevice::Open(AudioDeviceMode::Loopback);
    const auto clip = Tone(0.5f);
    AudioVoice voice("special");
    for (auto _ : state) {
        voice.PlayOneShot(clip);
    }
    voice.Stop();
    AudioDevice::Close();
}
BENCHMARK(BM_PlayOneShot);

} // namespace
} // namespace sudsy
