/*
 * Synthesises a set of game sounds, one function per sound: each makes an empty one-shot or loop,
 * adds layers of chirps, filtered noise, bells or directly computed tones, and returns it. Gains
 * balance the layers against each other, since Catalogue::Render sets the final level and fades
 * the one-shots. Recipes with randomness draw from one local Rng, so adding, removing or
 * reordering a draw changes the random values after it. In loops, periodic modulation must
 * complete whole cycles within the loop length. Where reverb is used it comes last, because
 * anything mixed in later would stay dry.
 */
#include "effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "instruments.h"

namespace sudsy::soundgen::effects {

namespace {

using Kind = Biquad::Kind;

// Raised-cosine ramp from 0 to 1 over `attack` seconds, halfway up at attack / 2. Callers pass the
// time since the sound began, so t is not negative.
double Onset(double t, double attack) {
    return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Smooth hump over u in [0, 1] peaking at `peakAt`, zero at both ends.
double Hump(double u, double peakAt) {
    u = std::clamp(u, 0.0, 1.0);
    // Both sides are stretched to run between 0 and 1, so `peakAt` must lie below 1 to keep the
    // divisor non-zero. With peakAt = 0.4, u = 0.2 is halfway up the rise and gives 0.5.
    const double v = u < peakAt ? u / peakAt : (1.0 - u) / (1.0 - peakAt);
    return 0.5 - 0.5 * std::cos(kPi * v);
}

// A loop of white noise run through `stages` copies of one biquad (circularly, so it stays seamless).
Clip NoiseLoop(double seconds, Rng& rng, Kind kind, double hz, double q, int stages = 1) {
    Clip noise = Clip::Loop(seconds);
    noise.Render(0.0, seconds, [&rng](double) { return rng.Bipolar(); });
    for (int i = 0; i < stages; ++i) {
        // Each stage starts with a fresh filter, whose state Process then settles by running once
        // round the loop.
        Biquad filter(kind, hz, q);
        noise.Process([&filter](float x) { return filter.Process(x); });
    }
    return noise;
}

// Adds `source` sample by sample, scaled by shape(t).
template <class F> void MixShaped(Clip& clip, const Clip& source, F&& shape) {
    // Render starts at time 0 and calls this once per sample, so the counter i and the time t stay
    // in step.
    clip.Render(0.0, source.Seconds(), [&, i = size_t{0}](double t) mutable { return source.At(i++) * shape(t); });
}

// Noise through a band-pass whose centre follows centre(t), shaped by envelope(t).
template <class C, class E>
void SweptNoise(Clip& clip, Rng& rng, double at, double seconds, double q, C&& centre, E&& envelope) {
    Biquad first;
    Biquad second;
    clip.Render(at, seconds, [&, i = 0](double t) mutable {
        // Retunes once every 16 samples, about 0.36 ms, to spare the trigonometry on each one. The
        // test holds at i = 0, so both filters are set before their first use, and they keep their
        // state across retuning.
        if (i++ % 16 == 0) {
            first.Set(Kind::BandPass, centre(t), q);
            second.Set(Kind::BandPass, centre(t), q);
        }
        return envelope(t) * second.Process(first.Process(static_cast<float>(rng.Bipolar())));
    });
}

// High bells at random notes of a pentatonic scale, thinning out over `seconds`.
void Tinkles(Clip& clip, Rng& rng, double at, double seconds, int count, double gain) {
    constexpr std::array<int, 6> kScale{0, 2, 4, 7, 9, 12};
    for (int k = 0; k < count; ++k) {
        // Each note has its own slot, so the notes stay in order, and the exponent above 1 crowds
        // them towards the start. With 8 notes over 0.8 s, the fifth begins no earlier than 0.30 s
        // after `at`, where even spacing would give 0.4 s.
        const double when = at + seconds * std::pow((k + rng.Uniform()) / count, 1.4);
        // Uniform stays below 1, so the scale index is at most 5. Roughly three notes in ten are
        // raised by an octave.
        const int note =
            84 + kScale[static_cast<size_t>(rng.Uniform() * kScale.size())] + (rng.Uniform() < 0.3 ? 12 : 0);
        // Later notes are also quieter: of 8 notes, the last has its gain cut to 0.475 before the
        // random factor.
        Bell(clip, when, MidiToHz(note), gain * (1.0 - 0.6 * k / count) * rng.Range(0.6, 1.0), rng.Range(0.07, 0.14));
    }
}

} // namespace

Clip ButtonClick() {
    Clip clip = Clip::OneShot(0.12);
    Rng rng(1);
    Chirp(clip, 0.0, 0.11, 1400.0, 900.0, 0.03, 0.025, 1.0);
    // Doubles both frequencies of the chirp above, an octave higher at a fifth of its gain.
    Chirp(clip, 0.0, 0.05, 2800.0, 1800.0, 0.03, 0.008, 0.2);
    NoiseBurst(clip, rng, 0.0, 0.03, Kind::BandPass, 3000.0, 1.5, 0.0005, 0.004, 0.4);
    return clip;
}

Clip SettingsClick() {
    Clip clip = Clip::OneShot(0.22);
    Rng rng(2);
    Chirp(clip, 0.0, 0.08, 1900.0, 1500.0, 0.02, 0.016, 0.8);
    NoiseBurst(clip, rng, 0.0, 0.03, Kind::BandPass, 3500.0, 2.0, 0.0005, 0.004, 0.35);
    // The second half of the click starts 60 ms after the first and sits lower in pitch.
    Chirp(clip, 0.06, 0.15, 1250.0, 950.0, 0.03, 0.03, 1.0);
    NoiseBurst(clip, rng, 0.06, 0.03, Kind::BandPass, 2500.0, 2.0, 0.0005, 0.005, 0.35);
    return clip;
}

Clip Reveal() {
    Clip clip = Clip::OneShot(1.5);
    Rng rng(3);
    constexpr std::array<int, 4> kArpeggio{79, 84, 88, 91}; // G5 C6 E6 G6
    for (size_t i = 0; i < kArpeggio.size(); ++i) {
        Bell(clip, 0.07 * i, MidiToHz(kArpeggio[i]), 0.6 + 0.1 * i, 0.35);
    }
    // The noise rises with the arpeggio: its centre passes 2000 Hz at 0.25 s, and it is loudest at
    // 0.3 s, six tenths of the way through.
    SweptNoise(
        clip, rng, 0.0, 0.5, 2.0, [](double t) { return Glide(800.0, 5000.0, t / 0.5); },
        [](double t) { return 0.12 * Hump(t / 0.5, 0.6); });
    Tinkles(clip, rng, 0.25, 0.8, 8, 0.3);
    clip.AddReverb(0.25, 0.78, 0.3);
    return clip;
}

Clip Drop() {
    Clip clip = Clip::OneShot(0.35);
    Rng rng(4);
    Chirp(clip, 0.0, 0.3, 260.0, 90.0, 0.12, 0.07, 1.0);
    Chirp(clip, 0.0, 0.1, 700.0, 350.0, 0.03, 0.015, 0.3);
    NoiseBurst(clip, rng, 0.0, 0.08, Kind::LowPass, 900.0, 0.7, 0.001, 0.015, 0.6);
    return clip;
}

Clip Fire() {
    constexpr double kLength = 4.0;
    Clip clip = Clip::Loop(kLength);
    Rng rng(5);
    // Flicker rates are multiples of 1/4 Hz so they repeat exactly with the loop.
    const Clip roar = NoiseLoop(kLength, rng, Kind::LowPass, 450.0, 0.7, 2);
    MixShaped(clip, roar, [](double t) {
        // Over 4 s these rates make 2, 5 and 11 whole cycles. The terms in brackets sum to between
        // 0.5 and 1, so the roar wavers but does not die away.
        return 0.75 * (0.75 + 0.12 * std::sin(2.0 * kPi * 0.5 * t) + 0.08 * std::sin(2.0 * kPi * 1.25 * t + 1.0) +
                       0.05 * std::sin(2.0 * kPi * 2.75 * t + 2.0));
    });
    // The flames' breath, in the band that small speakers still play.
    const Clip breath = NoiseLoop(kLength, rng, Kind::BandPass, 900.0, 0.8);
    MixShaped(clip, breath, [](double t) { return 0.12 * (0.8 + 0.2 * std::sin(2.0 * kPi * 0.75 * t)); });
    const Clip hiss = NoiseLoop(kLength, rng, Kind::HighPass, 4000.0, 0.7);
    MixShaped(clip, hiss, [](double) { return 0.03; });
    for (int k = 0; k < 60; ++k) {
        const double when = rng.Range(0.0, kLength);
        // Squaring favours quiet crackles: half of the draws end up below 0.25.
        const double loud = std::pow(rng.Uniform(), 2.0);
        NoiseBurst(clip, rng, when, 0.06, Kind::BandPass, rng.Range(1200.0, 5000.0), rng.Range(2.0, 4.0), 0.0003,
                   rng.Range(0.002, 0.012), 0.25 + 1.5 * loud);
        // Passing 0.6 takes a draw above about 0.775, so fewer than a quarter of the crackles also
        // get a low thump.
        if (loud > 0.6) {
            Chirp(clip, when, 0.06, 420.0, 160.0, 0.02, 0.01, 0.3 * loud);
        }
    }
    return clip;
}

Clip LevelFinish() {
    Clip clip = Clip::OneShot(3.0);
    Rng rng(6);
    struct Blow {
        double at;
        double held;
        int midi;
    };
    // "Ta-ta-ta-taaa, ta-daaa!" climbing the C major triad onto a full chord.
    constexpr std::array<Blow, 6> kFanfare{
        {{0.0, 0.09, 67}, {0.12, 0.09, 72}, {0.24, 0.09, 76}, {0.36, 0.32, 79}, {0.76, 0.1, 76}, {0.92, 1.1, 84}}};
    // The last blow, at 0.92 s, is held until 2.02 s, which leaves nearly a second of the clip for
    // its release and the reverb.
    for (const Blow& blow : kFanfare) {
        PlayNote(clip, Voice::Brass, blow.at, blow.held, MidiToHz(blow.midi), 0.5);
    }
    // Chord, bass, kick, snare and noise wash all start at 0.92 s with the final blow, so moving
    // that blow means changing each of them. The chord notes have less than half the melody's gain
    // so that the top line stands out.
    for (int midi : {60, 64, 67, 72}) {
        PlayNote(clip, Voice::Brass, 0.92, 1.1, MidiToHz(midi), 0.22);
    }
    PlayNote(clip, Voice::Bass, 0.92, 1.0, MidiToHz(36), 0.5);
    Kick(clip, 0.0, 0.3);
    Kick(clip, 0.92, 0.6);
    Snare(clip, rng, 0.36, 0.25);
    Snare(clip, rng, 0.92, 0.3);
    NoiseBurst(clip, rng, 0.92, 1.6, Kind::HighPass, 5000.0, 0.7, 0.02, 0.3, 0.1);
    for (int i = 0; i < 4; ++i) {
        // Four bells climb a C major chord, notes 96, 100, 103 and 108, starting just after the
        // final blow and 60 ms apart.
        Bell(clip, 0.95 + 0.06 * i, MidiToHz(96 + std::array{0, 4, 7, 12}[static_cast<size_t>(i)]), 0.22, 0.3);
    }
    clip.AddReverb(0.25, 0.8, 0.3);
    return clip;
}

Clip Water() {
    constexpr double kLength = 3.0;
    Clip clip = Clip::Loop(kLength);
    Rng rng(7);
    Clip spray = NoiseLoop(kLength, rng, Kind::BandPass, 2500.0, 0.7);
    // Takes the edge off the top of the spray. Process runs this filter round the loop as well, so
    // the seam survives a second filtering.
    Biquad soften(Kind::LowPass, 7000.0, 0.7);
    spray.Process([&soften](float x) { return soften.Process(x); });
    MixShaped(clip, spray, [](double) { return 0.22; });
    // Modulation rates are multiples of 1/3 Hz so they repeat exactly with the loop.
    const Clip rush = NoiseLoop(kLength, rng, Kind::LowPass, 600.0, 0.7, 2);
    MixShaped(clip, rush, [](double t) {
        // The two rates make 1 and 7 whole cycles in 3 s, and the gain moves between 0.3 and 0.5.
        return 0.5 * (0.8 + 0.12 * std::sin(2.0 * kPi * t / 3.0) + 0.08 * std::sin(2.0 * kPi * 7.0 * t / 3.0));
    });
    // About 70 short rising chirps a second blur into a babble. The start pitch is drawn first
    // because the end is a multiple of it: 1000 Hz rises to somewhere between 1500 and 2200 Hz.
    for (int k = 0; k < 210; ++k) {
        const double from = rng.Range(700.0, 2400.0);
        Chirp(clip, rng.Range(0.0, kLength), 0.06, from, from * rng.Range(1.5, 2.2), 0.012, rng.Range(0.005, 0.014),
              rng.Range(0.05, 0.25));
    }
    for (int k = 0; k < 6; ++k) {
        NoiseBurst(clip, rng, rng.Range(0.0, kLength), 0.15, Kind::BandPass, rng.Range(1000.0, 2000.0), 1.0, 0.003,
                   0.03, 0.25);
    }
    return clip;
}

Clip Spray() {
    Clip clip = Clip::OneShot(0.65);
    Rng rng(8);
    for (double at : {0.0, 0.3}) {
        // The filters are made anew for each puff, so the second starts from rest like the first.
        Biquad highPass(Kind::HighPass, 2500.0, 0.7);
        Biquad lowPass(Kind::LowPass, 10000.0, 0.7);
        clip.Render(at, 0.3, [&](double t) {
            // Rises in 12 ms, holds until 50 ms and then decays. After 0.3 s the level is down to
            // about 0.016, so one puff has all but gone when the next begins.
            const double shape = Onset(t, 0.012) * (t < 0.05 ? 1.0 : std::exp(-(t - 0.05) / 0.06));
            return shape * lowPass.Process(highPass.Process(static_cast<float>(rng.Bipolar())));
        });
    }
    return clip;
}

Clip Scrub() {
    constexpr double kLength = 2.0;
    constexpr double kStrokes = 4.0; // per second, so eight whole strokes per loop
    Clip clip = Clip::Loop(kLength);
    Rng rng(9);
    Clip brush = NoiseLoop(kLength, rng, Kind::HighPass, 300.0, 0.7);
    Biquad band;
    // Each stroke pulls the bristles up in pitch on the way out and down on the way back.
    brush.Process([&band, i = size_t{0}, size = brush.Size()](float x) mutable {
        // On a loop, Process calls this twice for each sample, first to warm up. The modulo takes
        // t back to 0 for the second pass, so the pitch sweep stays aligned with the clip.
        const double t = static_cast<double>(i++ % size) / kSampleRate;
        // i has already been incremented, so the remainder is 1 on the very first call, which sets
        // the filter before it is used.
        if (i % 16 == 1) {
            band.Set(Kind::BandPass, 1900.0 + 800.0 * std::sin(2.0 * kPi * kStrokes * t), 1.1);
        }
        return band.Process(x);
    });
    // The loop point sits in the middle of a stroke, where the sound is full.
    MixShaped(clip, brush, [](double t) {
        // Squaring gives one swell every 0.25 s. The gain is 1 at t = 0, falls to 0.2 at t = 0.125
        // and is back to 1 at the loop point.
        const double stroke = std::sin(kPi * (kStrokes * t + 0.5));
        return 0.2 + 0.8 * stroke * stroke;
    });
    for (int k = 0; k < 60; ++k) {
        NoiseBurst(clip, rng, rng.Range(0.0, kLength), 0.02, Kind::BandPass, rng.Range(3000.0, 6000.0), 3.0, 0.0003,
                   0.002, rng.Range(0.1, 0.35));
    }
    return clip;
}

Clip Squeak() {
    Clip clip = Clip::OneShot(0.32);
    clip.Render(0.0, 0.3, [phase = 0.0](double t) mutable {
        // The glide arrives at 2500 Hz after 0.25 s and then holds, while a 28 Hz vibrato moves
        // the pitch by 3 per cent either way.
        const double hz = Glide(1700.0, 2500.0, t / 0.25) * (1.0 + 0.03 * std::sin(2.0 * kPi * 28.0 * t));
        // Adds up the phase step by step, as multiplying a changing pitch by t would bend the tone
        // wrongly. The overtone uses the same phase, so it stays an exact octave above.
        phase += hz / kSampleRate;
        return Hump(t / 0.3, 0.35) * (Sine(phase) + 0.2 * Sine(2.0 * phase));
    });
    return clip;
}

Clip Sparkle() {
    Clip clip = Clip::OneShot(1.2);
    Rng rng(11);
    // The bells start within the first 0.9 s, which leaves at least 0.3 s for the last one and the
    // reverb to ring.
    Tinkles(clip, rng, 0.0, 0.9, 14, 0.8);
    clip.AddReverb(0.3, 0.78, 0.3);
    return clip;
}

Clip Pop() {
    Clip clip = Clip::OneShot(0.15);
    Rng rng(12);
    Chirp(clip, 0.0, 0.14, 350.0, 1300.0, 0.02, 0.02, 1.0);
    NoiseBurst(clip, rng, 0.0, 0.02, Kind::BandPass, 2000.0, 1.0, 0.0005, 0.003, 0.3);
    return clip;
}

Clip Bubbles() {
    Clip clip = Clip::OneShot(1.2);
    Rng rng(13);
    for (int k = 0; k < 9; ++k) {
        const double from = rng.Range(400.0, 1100.0);
        // Starts fall within the first second, so a 0.1 s bubble fits into the clip wherever it
        // lands.
        Chirp(clip, rng.Range(0.0, 1.0), 0.1, from, from * rng.Range(1.6, 2.4), 0.04, 0.03, rng.Range(0.5, 1.0));
    }
    return clip;
}

Clip Whoosh() {
    constexpr double kLength = 0.7;
    Clip clip = Clip::OneShot(kLength);
    Rng rng(14);
    // The centre climbs from 350 Hz to 2500 Hz and returns, passing 935 Hz when the hump is at one
    // half. Loudness peaks at 0.28 s, slightly ahead of the pitch at 0.315 s.
    SweptNoise(
        clip, rng, 0.0, kLength, 1.2,
        [](double t) { return 350.0 * std::pow(2500.0 / 350.0, Hump(t / kLength, 0.45)); },
        [](double t) { return Hump(t / kLength, 0.4); });
    return clip;
}

Clip Ding() {
    Clip clip = Clip::OneShot(1.6);
    Bell(clip, 0.0, MidiToHz(91), 1.0, 0.5);
    // A softer bell an octave below gives the strike some body.
    Bell(clip, 0.0, MidiToHz(79), 0.35, 0.6);
    clip.AddReverb(0.2, 0.78, 0.3);
    return clip;
}

Clip Drip() {
    Clip clip = Clip::OneShot(0.3);
    Chirp(clip, 0.0, 0.28, 700.0, 1900.0, 0.018, 0.03, 1.0);
    Chirp(clip, 0.02, 0.2, 1400.0, 1600.0, 0.05, 0.04, 0.2);
    return clip;
}

Clip Boing() {
    Clip clip = Clip::OneShot(0.75);
    clip.Render(0.0, 0.72, [phase = 0.0](double t) mutable {
        // The pitch swings by up to 35 per cent, 11 times a second, and the swing dies down with a
        // time constant of 0.2 s.
        const double wobble = 1.0 + 0.35 * std::exp(-t / 0.2) * std::sin(2.0 * kPi * 11.0 * t);
        phase += 260.0 * Glide(0.8, 1.0, t / 0.03) * wobble / kSampleRate;
        // The exponential is still near 0.04 at 0.72 s, so a linear ramp over the last 50 ms
        // brings it to zero without a step.
        return Onset(t, 0.002) * std::exp(-t / 0.22) * std::min(1.0, (0.72 - t) / 0.05) *
               (Sine(phase) + 0.3 * Triangle(phase));
    });
    return clip;
}

Clip Ratchet() {
    Clip clip = Clip::OneShot(0.6);
    Rng rng(16);
    // Six clicks 90 ms apart, with every second one softer so that they do not sound mechanical
    // copies of each other.
    for (int k = 0; k < 6; ++k) {
        const double at = 0.09 * k;
        const double gain = k % 2 == 0 ? 1.0 : 0.8;
        NoiseBurst(clip, rng, at, 0.04, Kind::BandPass, 3200.0, 3.0, 0.0003, 0.004, gain);
        Chirp(clip, at, 0.04, 900.0, 700.0, 0.01, 0.006, 0.4 * gain);
    }
    return clip;
}

Clip Sizzle() {
    constexpr double kLength = 3.0;
    Clip clip = Clip::Loop(kLength);
    Rng rng(17);
    const Clip fizz = NoiseLoop(kLength, rng, Kind::BandPass, 6000.0, 0.8, 2);
    MixShaped(clip, fizz, [](double t) {
        // The rates of 2/3 and 13/3 Hz make 2 and 13 whole cycles in the 3 s loop.
        return 0.35 * (0.8 + 0.12 * std::sin(2.0 * kPi * 2.0 * t / 3.0) + 0.08 * std::sin(2.0 * kPi * 13.0 * t / 3.0));
    });
    for (int k = 0; k < 120; ++k) {
        // Squaring the draw keeps most pops near the lower gain of 0.2, with a few reaching
        // towards 1.
        NoiseBurst(clip, rng, rng.Range(0.0, kLength), 0.03, Kind::BandPass, rng.Range(3000.0, 8000.0), 2.5, 0.0003,
                   rng.Range(0.002, 0.006), 0.2 + 0.8 * std::pow(rng.Uniform(), 2.0));
    }
    for (int k = 0; k < 24; ++k) {
        const double from = rng.Range(280.0, 420.0);
        Chirp(clip, rng.Range(0.0, kLength), 0.08, from, from * 1.5, 0.04, 0.025, 0.12);
    }
    return clip;
}

Clip Wipe() {
    constexpr double kLength = 0.45;
    Clip clip = Clip::OneShot(kLength);
    Rng rng(18);
    // The pitch rises throughout, but the loudness peaks early, at about 0.16 s, so the stroke
    // trails off while still climbing.
    SweptNoise(
        clip, rng, 0.0, kLength, 1.0, [](double t) { return Glide(900.0, 2200.0, t / kLength); },
        [](double t) { return Hump(t / kLength, 0.35); });
    return clip;
}

Clip Success() {
    Clip clip = Clip::OneShot(1.1);
    PlayNote(clip, Voice::Marimba, 0.0, 0.1, MidiToHz(84), 0.8);
    // The second note lies a fifth above the first and is louder and longer, which makes the pair
    // resolve upwards.
    PlayNote(clip, Voice::Marimba, 0.12, 0.4, MidiToHz(91), 1.0);
    Bell(clip, 0.12, MidiToHz(96), 0.25, 0.3);
    clip.AddReverb(0.2, 0.78, 0.3);
    return clip;
}

Clip VoiceBlip(int index) {
    struct Syllable {
        double hz;
        double f1;
        double f2;
        double inflection; // pitch change over the syllable
    };
    // Vowels a, o, e, u, i, a with formants raised for a small voice.
    constexpr std::array<Syllable, kVoiceBlips> kSyllables{{{300.0, 920.0, 1400.0, 0.06},
                                                            {340.0, 600.0, 1050.0, -0.05},
                                                            {380.0, 580.0, 2200.0, 0.08},
                                                            {430.0, 400.0, 950.0, -0.06},
                                                            {480.0, 370.0, 2900.0, 0.05},
                                                            {540.0, 920.0, 1400.0, -0.04}}};
    // An index outside the table is moved to the nearest end instead of reading past it.
    const Syllable& s = kSyllables[static_cast<size_t>(std::clamp(index, 0, kVoiceBlips - 1))];
    constexpr double kHeld = 0.06;
    const Adsr env{0.01, 0.05, 0.6, 0.035};
    // The envelope ends after 0.095 s. The extra 10 ms matches the fade-out in Catalogue::Render,
    // which therefore falls on silence and leaves the release untouched.
    Clip clip = Clip::OneShot(env.Length(kHeld) + 0.01);
    Biquad first(Kind::BandPass, s.f1, 5.0);
    Biquad second(Kind::BandPass, s.f2, 7.0);
    clip.Render(0.0, env.Length(kHeld), [&, phase = 0.0](double t) mutable {
        // The pitch moves in a straight line by the inflection: the first syllable goes from 300
        // Hz to 318 Hz.
        const double hz = s.hz * (1.0 + s.inflection * t / env.Length(kHeld));
        phase += hz / kSampleRate;
        double source = 0.0;
        // Harmonics fade out towards 6 kHz so none switches on with a tick as the pitch moves.
        for (int k = 1; k <= 16 && k * hz < 6000.0; ++k) {
            // Dividing by k gives a sawtooth-like source, rich enough for the filters to carve a
            // vowel from. At 540 Hz the eleventh harmonic lies at 5940 Hz and is weighted by 0.12;
            // at 300 Hz the limit of 16 harmonics applies first, at 4800 Hz and full weight.
            source += std::min(1.0, (6000.0 - k * hz) / 500.0) * Sine(phase * k) / k;
        }
        const auto x = static_cast<float>(source);
        // The two band-passes work side by side on the same source, one for each formant, and the
        // higher one is mixed in more softly.
        return env.At(t, kHeld) * (first.Process(x) + 0.6 * second.Process(x));
    });
    return clip;
}

Clip Star() {
    Clip clip = Clip::OneShot(1.1);
    Rng rng(19);
    constexpr std::array<int, 5> kRise{84, 88, 91, 96, 100}; // C6 E6 G6 C7 E7
    for (size_t i = 0; i < kRise.size(); ++i) {
        // The notes start only 45 ms apart, so they ring over each other as one rising chord.
        Bell(clip, 0.045 * i, MidiToHz(kRise[i]), 0.7, 0.25);
    }
    Tinkles(clip, rng, 0.22, 0.6, 6, 0.35);
    clip.AddReverb(0.3, 0.78, 0.3);
    return clip;
}

Clip Burst() {
    Clip clip = Clip::OneShot(0.9);
    Rng rng(20);
    NoiseBurst(clip, rng, 0.0, 0.3, Kind::LowPass, 700.0, 0.7, 0.002, 0.06, 1.0);
    NoiseBurst(clip, rng, 0.0, 0.08, Kind::BandPass, 2500.0, 1.0, 0.0005, 0.01, 0.6);
    Chirp(clip, 0.0, 0.3, 180.0, 70.0, 0.1, 0.08, 0.6);
    for (int k = 0; k < 10; ++k) {
        // The random delay of up to 30 ms is half the 60 ms spacing, so the bells sound scattered
        // but keep their order. Their pitches are drawn in Hz, not from a scale.
        Bell(clip, 0.05 + 0.06 * k + rng.Range(0.0, 0.03), rng.Range(1500.0, 3500.0), 0.25, 0.06);
    }
    return clip;
}

Clip Jump() {
    Clip clip = Clip::OneShot(0.35);
    clip.Render(0.0, 0.32, [phase = 0.0](double t) mutable {
        // The pitch passes about 461 Hz at 0.08 s, reaches 760 Hz at 0.16 s and holds there while
        // the sound dies away.
        phase += Glide(280.0, 760.0, t / 0.16) / kSampleRate;
        return Onset(t, 0.004) * std::exp(-t / 0.12) * std::min(1.0, (0.32 - t) / 0.03) *
               (Sine(phase) + 0.35 * Triangle(phase));
    });
    return clip;
}

Clip Slide() {
    constexpr double kLength = 0.6;
    Clip clip = Clip::OneShot(kLength);
    Rng rng(22);
    // Lives outside the lambda so that its state carries from sample to sample.
    Biquad breath(Kind::HighPass, 3000.0, 0.7);
    clip.Render(0.0, kLength, [&, phase = 0.0](double t) mutable {
        const double hz = Glide(1300.0, 450.0, t / 0.5) * (1.0 + 0.015 * std::sin(2.0 * kPi * 7.0 * t));
        phase += hz / kSampleRate;
        // The tone keeps its full level until 0.48 s, close to the end of the fall in pitch, and
        // then ramps to zero over the last 0.12 s.
        const double shape = Onset(t, 0.03) * std::min(1.0, (kLength - t) / 0.12);
        return shape *
               (Sine(phase) + 0.12 * Sine(2.0 * phase) + 0.04 * breath.Process(static_cast<float>(rng.Bipolar())));
    });
    return clip;
}

Clip Coin() {
    constexpr double kSwitch = 0.075;
    Clip clip = Clip::OneShot(0.5);
    // One continuous phase through both notes so the jump B5 -> E6 does not click.
    clip.Render(0.0, 0.48, [phase = 0.0](double t) mutable {
        phase += (t < kSwitch ? 987.77 : 1318.51) / kSampleRate;
        // The decay starts from 1 at the switch, so the level has no step there either.
        const double level = t < kSwitch ? 1.0 : std::exp(-(t - kSwitch) / 0.13);
        return Onset(t, 0.002) * level * std::min(1.0, (0.48 - t) / 0.03) *
               (Sine(phase) + 0.25 * Sine(3.0 * phase) + 0.1 * Sine(5.0 * phase));
    });
    return clip;
}

Clip Engine() {
    constexpr double kLength = 1.0;
    constexpr int kFirings = 28;
    Clip clip = Clip::Loop(kLength);
    Rng rng(24);
    for (int k = 0; k < kFirings; ++k) {
        // Spreads the firings over exactly one second, which relies on kLength being 1. They start
        // about 36 ms apart and last 30 ms, so pulses do not overlap.
        const double at = static_cast<double>(k) / kFirings;
        // Slightly uneven strengths keep the engine from sounding like a plain buzz.
        const double strength = rng.Range(0.9, 1.0);
        clip.Render(at, 0.03, [strength](double t) {
            return strength * Onset(t, 0.0008) *
                   (std::exp(-t / 0.006) * Sine(190.0 * t) + 0.5 * std::exp(-t / 0.003) * Sine(420.0 * t));
        });
    }
    clip.Render(0.0, kLength, [](double t) {
        // A steady hum at 28, 56 and 84 Hz fills in beneath the pulses. kFirings is a whole
        // number, so all three close their cycles at the loop point.
        return 0.25 * Sine(kFirings * t) + 0.3 * Sine(2.0 * kFirings * t) + 0.15 * Sine(3.0 * kFirings * t);
    });
    const Clip rasp = NoiseLoop(kLength, rng, Kind::BandPass, 900.0, 0.8);
    MixShaped(clip, rasp, [](double t) {
        // This is the fraction of a firing period that has passed, from 0 to 1, and not a time in
        // seconds. The rasp jumps up at each firing and has dropped to about 2 per cent by the
        // next, in step with the pulses.
        const double sinceFiring = kFirings * t - std::floor(kFirings * t);
        return 0.35 * std::exp(-sinceFiring / 0.25);
    });
    return clip;
}

} // namespace sudsy::soundgen::effects
