#include "effects_carwash.h"

#include <cmath>

#include "instruments.h"

namespace sudsy::soundgen::effects {

using Kind = Biquad::Kind;

Clip BinLid() {
    Clip clip = Clip::OneShot(0.5);
    Rng rng(41);
    // A hollow knock, a short rattle as the lid settles, then a softer second knock.
    Chirp(clip, 0.0, 0.25, 240.0, 140.0, 0.05, 0.06, 1.0);
    NoiseBurst(clip, rng, 0.0, 0.12, Kind::LowPass, 900.0, 0.8, 0.001, 0.025, 0.8);
    NoiseBurst(clip, rng, 0.06, 0.1, Kind::BandPass, 2200.0, 2.0, 0.001, 0.015, 0.25);
    Chirp(clip, 0.13, 0.2, 210.0, 150.0, 0.04, 0.04, 0.45);
    NoiseBurst(clip, rng, 0.13, 0.08, Kind::LowPass, 800.0, 0.8, 0.001, 0.02, 0.35);
    return clip;
}

Clip Foam() {
    constexpr double kLength = 1.0;
    Clip clip = Clip::OneShot(kLength);
    Rng rng(42);
    // Soft squelch under the bubbles: wet noise swelling twice per second.
    clip.Render(0.0, kLength, [&rng, low = Biquad(Kind::LowPass, 700.0, 0.9)](double t) mutable {
        const double swell = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * 2.0 * t);
        return 0.35 * swell * low.Process(static_cast<float>(rng.Bipolar()));
    });
    for (int k = 0; k < 28; ++k) {
        const double from = rng.Range(500.0, 1500.0);
        Chirp(clip, rng.Range(0.0, kLength - 0.08), 0.07, from, from * rng.Range(1.4, 2.0), 0.03, 0.018,
              rng.Range(0.3, 0.8));
    }
    return clip;
}

Clip Towel() {
    constexpr double kLength = 0.6;
    Clip clip = Clip::OneShot(kLength);
    Rng rng(43);
    // Two soft swishes of terry cloth, the second a little higher.
    NoiseBurst(clip, rng, 0.0, 0.28, Kind::BandPass, 1400.0, 0.7, 0.08, 0.08, 0.9);
    NoiseBurst(clip, rng, 0.28, 0.3, Kind::BandPass, 1900.0, 0.7, 0.08, 0.09, 0.8);
    return clip;
}

} // namespace sudsy::soundgen::effects
