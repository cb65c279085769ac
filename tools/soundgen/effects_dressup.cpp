#include "effects_dressup.h"

#include "instruments.h"

namespace sudsy::soundgen::effects {

Clip Camera() {
    using Kind = Biquad::Kind;
    Clip clip = Clip::OneShot(0.45);
    Rng rng(201);
    // The mirror flips up (a bright click), the shutter runs (a short whirr), the mirror comes down (a duller click).
    NoiseBurst(clip, rng, 0.0, 0.025, Kind::HighPass, 3000.0, 0.9, 0.0003, 0.006, 1.0);
    Chirp(clip, 0.0, 0.04, 1800.0, 900.0, 0.02, 0.01, 0.4);
    NoiseBurst(clip, rng, 0.03, 0.09, Kind::BandPass, 2200.0, 1.4, 0.01, 0.03, 0.35);
    NoiseBurst(clip, rng, 0.13, 0.03, Kind::BandPass, 1400.0, 1.0, 0.0003, 0.008, 0.8);
    Chirp(clip, 0.13, 0.05, 700.0, 380.0, 0.03, 0.015, 0.35);
    clip.AddReverb(0.08, 0.5, 0.4);
    return clip;
}

} // namespace sudsy::soundgen::effects
