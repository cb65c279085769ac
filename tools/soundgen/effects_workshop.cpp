#include "effects_workshop.h"

#include <cmath>
#include <cstddef>

#include "instruments.h"

namespace sudsy::soundgen::effects {

namespace {

using Kind = Biquad::Kind;
constexpr double kTwoPi = 6.283185307179586;

// Band-passed noise the length of a loop, shaped by `envelope(t)` and added to the clip.
template <class F> void AddNoise(Clip& clip, Rng& rng, double hz, double q, F&& envelope) {
    Clip noise = Clip::Loop(clip.Seconds());
    noise.Render(0.0, clip.Seconds(), [&rng](double) { return rng.Bipolar(); });
    Biquad filter(Kind::BandPass, hz, q);
    noise.Process([&filter](float x) { return filter.Process(x); });
    clip.Render(0.0, clip.Seconds(), [&, i = std::size_t{0}](double t) mutable { return envelope(t) * noise.At(i++); });
}

} // namespace

Clip RatchetLoop() {
    constexpr int kClicks = 8;
    Clip clip = Clip::Loop(1.0);
    Rng rng(201);
    for (int k = 0; k < kClicks; ++k) {
        const double at = (k + 0.2) / kClicks;
        const double gain = k % 2 == 0 ? 0.9 : 0.7;
        NoiseBurst(clip, rng, at, 0.04, Kind::BandPass, 3400.0, 3.0, 0.0003, 0.004, gain);
        Chirp(clip, at, 0.04, 950.0, 720.0, 0.01, 0.006, 0.35 * gain);
    }
    return clip;
}

Clip HammerLoop() {
    constexpr int kKnocks = 3;
    Clip clip = Clip::Loop(1.2);
    Rng rng(202);
    // A quiet workshop rumble under the knocks, so that the loop never falls silent at its seam.
    AddNoise(clip, rng, 500.0, 0.7, [](double) { return 0.25; });
    for (int k = 0; k < kKnocks; ++k) {
        const double at = (k + 0.3) * 1.2 / kKnocks;
        // The head's bright tap, then the wood's hollow thud.
        NoiseBurst(clip, rng, at, 0.03, Kind::BandPass, 2600.0, 2.0, 0.0002, 0.005, 0.6);
        Chirp(clip, at, 0.18, 260.0, 140.0, 0.05, 0.05, 1.0);
    }
    return clip;
}

Clip PaintLoop() {
    constexpr double kLength = 1.0;
    Clip clip = Clip::Loop(kLength);
    Rng rng(203);
    // Two strokes a second: the swish swells and ebbs with the brush.
    AddNoise(clip, rng, 1800.0, 0.6,
             [](double t) { return 0.05 + 0.4 * (0.5 - 0.5 * std::cos(kTwoPi * 2.0 * t / kLength)); });
    return clip;
}

Clip Clank() {
    Clip clip = Clip::OneShot(0.7);
    Rng rng(204);
    Bell(clip, 0.0, 1250.0, 0.45, 0.12);
    Bell(clip, 0.07, 1610.0, 0.3, 0.09);
    NoiseBurst(clip, rng, 0.0, 0.05, Kind::HighPass, 4000.0, 0.7, 0.0003, 0.01, 0.4);
    return clip;
}

Clip Horn() {
    Clip clip = Clip::OneShot(0.8);
    for (const double at : {0.0, 0.4}) {
        // Two detuned squares-ish partials make a toy horn's reedy tone.
        for (const double hz : {440.0, 554.0}) {
            Chirp(clip, at, 0.3, hz, hz, 0.01, 0.4, 0.3);
            Chirp(clip, at, 0.3, hz * 2.0, hz * 2.0, 0.01, 0.3, 0.12);
            Chirp(clip, at, 0.3, hz * 3.0, hz * 3.0, 0.01, 0.2, 0.06);
        }
    }
    return clip;
}

} // namespace sudsy::soundgen::effects
