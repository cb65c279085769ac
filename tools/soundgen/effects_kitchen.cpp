#include "effects_kitchen.h"

#include <cmath>

#include "instruments.h"

namespace sudsy::soundgen::effects {

namespace {

using Kind = Biquad::Kind;

// A quiet bed of filtered noise under a loop of separate strikes, so that the loop never falls silent at its seam.
void Bed(Clip& clip, Rng& rng, double hz, double gain) {
    Clip noise = Clip::Loop(clip.Seconds());
    noise.Render(0.0, clip.Seconds(), [&rng](double) { return rng.Bipolar(); });
    Biquad filter(Kind::BandPass, hz, 0.7);
    noise.Process([&filter](float x) { return filter.Process(x); });
    clip.Render(0.0, clip.Seconds(), [&, i = size_t{0}](double) mutable { return gain * noise.At(i++); });
}

} // namespace

Clip Chop() {
    constexpr int kChops = 3;
    Clip clip = Clip::Loop(1.0);
    Rng rng(101);
    Bed(clip, rng, 900.0, 0.1);
    for (int k = 0; k < kChops; ++k) {
        const double at = (k + 0.5) / static_cast<double>(kChops);
        // The blade's tick, then the board's hollow knock.
        NoiseBurst(clip, rng, at, 0.03, Kind::BandPass, 3500.0, 2.0, 0.0003, 0.004, 0.5);
        Chirp(clip, at + 0.002, 0.12, 420.0, 180.0, 0.04, 0.035, 1.0);
        NoiseBurst(clip, rng, at + 0.002, 0.08, Kind::LowPass, 1200.0, 0.8, 0.001, 0.02, 0.5);
    }
    return clip;
}

Clip Pour() {
    constexpr double kLength = 1.0;
    Clip clip = Clip::Loop(kLength);
    Rng rng(102);
    // Soft plops of pieces landing, over a light rustle.
    for (int k = 0; k < 7; ++k) {
        const double at = (k + rng.Range(0.0, 0.6)) / 7.0;
        const double from = rng.Range(300.0, 520.0);
        Chirp(clip, at, 0.12, from, from * 0.45, 0.05, 0.03, rng.Range(0.5, 0.9));
        NoiseBurst(clip, rng, at, 0.05, Kind::BandPass, rng.Range(1500.0, 2500.0), 1.5, 0.001, 0.01, 0.25);
    }
    for (int k = 0; k < 30; ++k) {
        NoiseBurst(clip, rng, rng.Range(0.0, kLength), 0.04, Kind::BandPass, rng.Range(2500.0, 5000.0), 2.0, 0.002,
                   0.008, 0.08);
    }
    return clip;
}

Clip Whisk() {
    constexpr int kStrokes = 2;
    Clip clip = Clip::Loop(1.0);
    Rng rng(103);
    Bed(clip, rng, 1800.0, 0.12);
    for (int k = 0; k < kStrokes; ++k) {
        const double at = (k + 0.5) / static_cast<double>(kStrokes);
        // A swish of wires through batter, with a small clink on the bowl's rim.
        NoiseBurst(clip, rng, at, 0.3, Kind::BandPass, 1800.0, 1.2, 0.08, 0.08, 0.7);
        Bell(clip, at + 0.22, 2400.0 + 300.0 * k, 0.12, 0.05);
    }
    return clip;
}

Clip Munch() {
    constexpr int kBites = 3;
    Clip clip = Clip::Loop(1.0);
    Rng rng(104);
    Bed(clip, rng, 600.0, 0.05);
    for (int k = 0; k < kBites; ++k) {
        const double at = (k + 0.5) / static_cast<double>(kBites);
        // "Nom": a closed-mouth hum that dips, with a soft crunch.
        Chirp(clip, at, 0.2, 240.0, 170.0, 0.15, 0.07, 0.8);
        for (int c = 0; c < 4; ++c) {
            NoiseBurst(clip, rng, at + 0.02 + 0.025 * c, 0.03, Kind::BandPass, rng.Range(1800.0, 3200.0), 1.5, 0.0005,
                       0.006, 0.35);
        }
    }
    return clip;
}

Clip TimerDing() {
    Clip clip = Clip::OneShot(1.4);
    Bell(clip, 0.0, MidiToHz(88), 0.9, 0.35);
    Bell(clip, 0.22, MidiToHz(88), 1.0, 0.45);
    clip.AddReverb(0.15, 0.7, 0.25);
    return clip;
}

} // namespace sudsy::soundgen::effects
