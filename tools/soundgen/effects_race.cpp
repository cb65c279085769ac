#include "effects_race.h"

#include <cmath>

#include "dsp.h"

namespace sudsy::soundgen::effects {
namespace {

using Kind = Biquad::Kind;

// Filtered noise for a loop: the filter first runs once over the whole clip, so the kept pass starts in the state
// its end leaves and the loop joins without a click.
Clip FilteredNoiseLoop(double seconds, Rng& rng, Kind kind, double hz, double q) {
    Clip noise = Clip::Loop(seconds);
    noise.Render(0.0, seconds, [&rng](double) { return rng.Bipolar(); });
    Biquad filter(kind, hz, q);
    const auto count = static_cast<size_t>(std::lround(seconds * kSampleRate));
    for (size_t i = 0; i < count; ++i) {
        filter.Process(noise.At(i));
    }
    Clip out = Clip::Loop(seconds);
    out.Render(0.0, seconds, [&, i = size_t{0}](double) mutable { return filter.Process(noise.At(i++)); });
    return out;
}

// Multiplies a clip by shape(t).
template <class F> Clip Shaped(const Clip& source, F&& shape) {
    Clip out = Clip::Loop(source.Seconds());
    out.Render(0.0, source.Seconds(), [&, i = size_t{0}](double t) mutable { return source.At(i++) * shape(t); });
    return out;
}

} // namespace

Clip RaceCrash() {
    Clip clip = Clip::OneShot(0.6);
    Rng rng(51);
    Biquad rumble(Kind::LowPass, 400.0, 0.7);
    clip.Render(0.0, 0.6, [&](double t) {
        const double thud = std::exp(-t / 0.09) * Sine(70.0 * t - 40.0 * t * t);
        const double rattle = std::exp(-t / 0.15) * rumble.Process(static_cast<float>(rng.Bipolar()));
        return 0.8 * thud + 0.6 * rattle;
    });
    return clip;
}

Clip MeadowAmbience() {
    constexpr double kLength = 4.0;
    Rng rng(61);
    Clip clip = Shaped(FilteredNoiseLoop(kLength, rng, Kind::LowPass, 500.0, 0.5),
                       [](double t) { return 0.2 + 0.05 * Sine(t / 4.0); });
    // Birds: short rising chirps at a few places in the loop.
    for (double at : {0.3, 0.55, 1.7, 2.6, 2.8, 3.4}) {
        const double pitch = rng.Range(2600.0, 3600.0);
        clip.Render(at, 0.12, [pitch](double t) {
            const double envelope = std::sin(kPi * t / 0.12);
            return 0.35 * envelope * Sine(pitch * t + 6000.0 * t * t);
        });
    }
    return clip;
}

Clip BeachAmbience() {
    constexpr double kLength = 6.0;
    Rng rng(62);
    // Two waves a loop: the surf swells and draws back.
    return Shaped(FilteredNoiseLoop(kLength, rng, Kind::LowPass, 900.0, 0.6), [](double t) {
        const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * t / 3.0);
        return 0.15 + 0.6 * swell * swell;
    });
}

Clip SnowAmbience() {
    constexpr double kLength = 5.0;
    Rng rng(63);
    // Soft wind, whistling a little higher as it gusts.
    const Clip wind = FilteredNoiseLoop(kLength, rng, Kind::BandPass, 700.0, 1.2);
    return Shaped(wind, [](double t) { return 0.35 + 0.25 * std::sin(2.0 * kPi * t / 5.0); });
}

} // namespace sudsy::soundgen::effects
