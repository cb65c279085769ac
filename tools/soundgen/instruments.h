#pragma once

#include "clip.h"
#include "dsp.h"

namespace sudsy::soundgen {

// Melodic voices of the tunes and jingles. Times in seconds, pitch in Hz, gain linear.
enum class Voice {
    Marimba, // soft mallet, rings out by itself
    Bell,    // glockenspiel-like, rings out by itself
    Flute,   // sine with a little breath of harmonics and a late vibrato
    Pluck,   // triangle pizzicato, decays within a beat
    Lead,    // two detuned triangles over a sine sub-octave
    Pad,     // slow detuned triangles, low-passed
    Bass,    // sine with a touch of triangle so it carries on small speakers
    Brass,   // harmonics that brighten on the attack, for fanfares
};

// Adds one note of `voice` starting at `at`, held `held` seconds; mallet and bell voices ignore `held` and ring out.
void PlayNote(Clip& clip, Voice voice, double at, double held, double hz, double gain);

// A struck bell of partials 1, 2.76, 5.4 and 8.9 whose fundamental decays with time constant `ring`.
void Bell(Clip& clip, double at, double hz, double gain, double ring);

// A sine gliding exponentially from `fromHz` to `toHz` over `glide` seconds while decaying with time constant `tau`;
// it sounds for `seconds` and starts with a 1 ms attack.
void Chirp(Clip& clip, double at, double seconds, double fromHz, double toHz, double glide, double tau, double gain);

// White noise through a biquad, shaped by a raised-cosine attack and an exponential decay of time constant `tau`.
void NoiseBurst(Clip& clip, Rng& rng, double at, double seconds, Biquad::Kind kind, double hz, double q, double attack,
                double tau, double gain);

// Light percussion built from shaped noise and swept sines.
void Kick(Clip& clip, double at, double gain);
void Snare(Clip& clip, Rng& rng, double at, double gain);
void HiHat(Clip& clip, Rng& rng, double at, double gain);
void Shaker(Clip& clip, Rng& rng, double at, double gain);

} // namespace sudsy::soundgen
