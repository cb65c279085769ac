/*
 * Synthesises pitched notes and drum hits into a caller's clip. PlayNote picks a voice: marimba
 * and bell go through Strike's bank of decaying sinusoids, while the held voices shape oscillators
 * with an Adsr envelope. Snare, hi-hat and shaker are built from NoiseBurst and Chirp. Many render
 * callbacks carry phase, filter or oscillator state from sample to sample, so they need to run
 * once per sample and in order. The caller's Rng advances with each noise sample, so reordering
 * noise calls changes the sound.
 */
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sudsy::soundgen {

namespace {

// Partials at or above 45% of the sample rate are dropped, because beyond half the rate they would
// fold back as false lower tones.
constexpr double kNyquistGuard = 0.45 * kSampleRate;

// Turns an interval into a frequency factor: 1200 cents is an octave, and 7 cents gives about
// 1.004.
double Cents(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Raised-cosine onset so a voice never starts on a step.
double Onset(double t, double attack) {
    // Testing t first also keeps a zero attack from reaching the division.
    return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// A sinusoid decaying exponentially, advanced by one complex multiplication per sample instead of a sine and an
// exponential: the bells and mallets ring for seconds under every tune, so this is most of the render time.
class DampedSine {
public:
    // The all-zero state outputs silence, which is what Strike relies on for partials it skips.
    DampedSine() = default;
    // Each step rotates by one sample's phase and shrinks by one sample's decay, so the level
    // falls to 1/e after tau seconds.
    DampedSine(double hz, double tau, double level)
        : m_re(level), m_stepRe(std::exp(-1.0 / (tau * kSampleRate)) * std::cos(2.0 * kPi * hz / kSampleRate)),
          m_stepIm(std::exp(-1.0 / (tau * kSampleRate)) * std::sin(2.0 * kPi * hz / kSampleRate)) {}

    double Next() {
        // The state starts on the real axis, so the imaginary part is a sine and the first sample
        // is zero.
        const double out = m_im;
        // Both new parts need the old pair, so m_re is overwritten only after m_im has been
        // computed.
        const double re = m_re * m_stepRe - m_im * m_stepIm;
        m_im = m_re * m_stepIm + m_im * m_stepRe;
        m_re = re;
        return out;
    }

private:
    double m_re = 0.0;
    double m_im = 0.0;
    double m_stepRe = 0.0;
    double m_stepIm = 0.0;
};

// The ratio multiplies the note's frequency; tau is the decay time in seconds.
struct Partial {
    double ratio;
    double level;
    double tau;
};

// Struck partials summed over `length` seconds, with a short onset and a fade over the last 50 ms.
template <size_t N>
void Strike(Clip& clip, double at, double hz, double gain, double length, const std::array<Partial, N>& partials) {
    std::array<DampedSine, N> sines{};
    for (size_t i = 0; i < N; ++i) {
        if (hz * partials[i].ratio < kNyquistGuard) {
            sines[i] = DampedSine(hz * partials[i].ratio, partials[i].tau, partials[i].level);
        }
    }
    clip.Render(at, length, [&](double t) {
        double sum = 0.0;
        for (auto& sine : sines) {
            sum += sine.Next();
        }
        return gain * Onset(t, 0.002) * sum * std::min(1.0, (length - t) / 0.05);
    });
}

// Vibrato that fades in after `delay` seconds; returns a frequency factor.
double Vibrato(double t, double delay, double rate, double depth) {
    const double fadeIn = std::clamp((t - delay) / 0.2, 0.0, 1.0);
    return 1.0 + depth * fadeIn * std::sin(2.0 * kPi * rate * t);
}

// Higher bars ring for less time: ring is 0.45 s at 440 Hz and about 0.37 s at 880 Hz.
void Marimba(Clip& clip, double at, double hz, double gain) {
    // Marimba bars are tuned so their first overtones sit at 4 and 10 times the fundamental.
    const double ring = 0.45 * std::pow(440.0 / hz, 0.3);
    // Five time constants bring the fundamental down to about 0.7% before the note is cut.
    Strike(clip, at, hz, gain, ring * 5.0,
           std::array<Partial, 3>{{{1.0, 1.0, ring}, {4.0, 0.16, ring * 0.2}, {10.0, 0.035, ring * 0.06}}});
}

void Flute(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.03, 0.15, 0.75, 0.12};
    clip.Render(at, env.Length(held), [&, phase = 0.0](double t) mutable {
        // Phase is accumulated because the pitch moves; scaling hz * t by the vibrato would make
        // the wobble grow with time.
        phase += hz * Vibrato(t, 0.15, 5.0, 0.004) / kSampleRate;
        return gain * env.At(t, held) * (Sine(phase) + 0.22 * Sine(2.0 * phase) + 0.18 * Triangle(phase));
    });
}

void Pluck(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.002, 0.2, 0.0, 0.06};
    clip.Render(at, env.Length(held), [&](double t) {
        const double p = hz * t;
        return gain * env.At(t, held) * (0.6 * Triangle(p) + 0.5 * Sine(p) + 0.15 * Sine(2.0 * p));
    });
}

void Lead(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.008, 0.2, 0.55, 0.1};
    // The cutoff follows the note at four times its pitch, 1760 Hz for A at 440, until the 5000 Hz
    // cap takes over above 1250 Hz.
    Biquad smooth(Biquad::Kind::LowPass, std::min(4.0 * hz, 5000.0), 0.707);
    const double flat = Cents(-7);
    const double sharp = Cents(7);
    clip.Render(at, env.Length(held), [&, phase = 0.0](double t) mutable {
        phase += hz * Vibrato(t, 0.12, 5.5, 0.005) / kSampleRate;
        // At 440 Hz the two triangles lie about 3.6 Hz apart and beat slowly; the sine adds weight
        // an octave below.
        const double raw = 0.5 * Triangle(phase * flat) + 0.5 * Triangle(phase * sharp) + 0.25 * Sine(0.5 * phase);
        return gain * env.At(t, held) * smooth.Process(static_cast<float>(raw));
    });
}

void Pad(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.06, 0.4, 0.6, 0.25};
    Biquad smooth(Biquad::Kind::LowPass, 1800.0, 0.6);
    const double flat = Cents(-8);
    const double sharp = Cents(8);
    clip.Render(at, env.Length(held), [&](double t) {
        // With no vibrato the pitch is constant, so phase can come straight from time.
        const double p = hz * t;
        const double raw = 0.4 * Triangle(p * flat) + 0.4 * Triangle(p * sharp) + 0.4 * Sine(p);
        return gain * env.At(t, held) * smooth.Process(static_cast<float>(raw));
    });
}

void Bass(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.004, 0.25, 0.5, 0.06};
    clip.Render(at, env.Length(held), [&](double t) {
        const double p = hz * t;
        return gain * env.At(t, held) * (Sine(p) + 0.3 * Triangle(p) + 0.15 * Sine(2.0 * p));
    });
}

void Brass(Clip& clip, double at, double held, double hz, double gain) {
    const Adsr env{0.04, 0.3, 0.8, 0.2};
    clip.Render(at, env.Length(held), [&, phase = 0.0](double t) mutable {
        phase += hz * Vibrato(t, 0.2, 5.0, 0.006) / kSampleRate;
        // Brightness swells on the attack and settles, like a lip opening up.
        const double bright = 1.2 + 2.5 * std::exp(-t / 0.12) * Onset(t, 0.03);
        // Harmonic k is scaled by rolloff to the power k - 1, over k. Rolloff is about 0.73 at 30
        // ms and settles near 0.43, so the upper harmonics fade first.
        const double rolloff = std::exp(-1.0 / bright);
        double sum = 0.0;
        double level = 1.0;
        for (int k = 1; k <= 10 && hz * k < kNyquistGuard; ++k) {
            sum += level / k * Sine(phase * k);
            level *= rolloff;
        }
        return gain * env.At(t, held) * sum;
    });
}

} // namespace

// Marimba and Bell ignore `held`: a struck note rings for a time set by its voice.
void PlayNote(Clip& clip, Voice voice, double at, double held, double hz, double gain) {
    switch (voice) {
    case Voice::Marimba:
        Marimba(clip, at, hz, gain);
        break;
    case Voice::Bell:
        Bell(clip, at, hz, gain, 0.35);
        break;
    case Voice::Flute:
        Flute(clip, at, held, hz, gain);
        break;
    case Voice::Pluck:
        Pluck(clip, at, held, hz, gain);
        break;
    case Voice::Lead:
        Lead(clip, at, held, hz, gain);
        break;
    case Voice::Pad:
        Pad(clip, at, held, hz, gain);
        break;
    case Voice::Bass:
        Bass(clip, at, held, hz, gain);
        break;
    case Voice::Brass:
        Brass(clip, at, held, hz, gain);
        break;
    }
}

// The second partial sits 1.2 Hz above the fundamental at every pitch, so one beat takes about
// 0.83 s.
void Bell(Clip& clip, double at, double hz, double gain, double ring) {
    Strike(clip, at, hz, gain * 0.7, ring * 5.0,
           std::array<Partial, 5>{{{1.0, 1.0, ring},
                                   {1.0 + 1.2 / hz, 0.35, ring}, // a slow beat against the fundamental shimmers
                                   {2.76, 0.3, ring * 0.4},
                                   {5.4, 0.12, ring * 0.15},
                                   {8.93, 0.05, ring * 0.08}}});
}

void Chirp(Clip& clip, double at, double seconds, double fromHz, double toHz, double glide, double tau, double gain) {
    clip.Render(at, seconds, [=, phase = 0.0](double t) mutable {
        phase += Glide(fromHz, toHz, t / glide) / kSampleRate;
        // The last 10 ms fade to zero, since a long tau can leave the sound loud at the cut.
        const double tail = std::min(1.0, (seconds - t) / 0.01);
        return gain * Onset(t, 0.001) * std::exp(-t / tau) * tail * Sine(phase);
    });
}

void NoiseBurst(Clip& clip, Rng& rng, double at, double seconds, Biquad::Kind kind, double hz, double q, double attack,
                double tau, double gain) {
    // A fresh filter for each burst keeps one hit's ringing out of the next.
    Biquad filter(kind, hz, q);
    clip.Render(at, seconds, [&](double t) {
        // Decay is counted from the end of the attack, so a slow onset still reaches full level.
        const double shape = Onset(t, attack) * std::exp(-std::max(0.0, t - attack) / tau);
        const double tail = std::min(1.0, (seconds - t) / 0.01);
        return gain * shape * tail * filter.Process(static_cast<float>(rng.Bipolar()));
    });
}

void Kick(Clip& clip, double at, double gain) {
    clip.Render(at, 0.35, [=, phase = 0.0](double t) mutable {
        // The pitch drops from 147 Hz towards 52 Hz and has reached about 87 Hz after 30 ms.
        phase += (52.0 + 95.0 * std::exp(-t / 0.03)) / kSampleRate;
        return gain * Onset(t, 0.001) * std::exp(-t / 0.11) * std::min(1.0, (0.35 - t) / 0.02) * Sine(phase);
    });
}

void Snare(Clip& clip, Rng& rng, double at, double gain) {
    // The noise carries the hit, and a quieter falling tone gives the drum its body.
    NoiseBurst(clip, rng, at, 0.3, Biquad::Kind::BandPass, 1800.0, 0.7, 0.001, 0.07, gain);
    Chirp(clip, at, 0.15, 210.0, 180.0, 0.05, 0.04, gain * 0.35);
}

void HiHat(Clip& clip, Rng& rng, double at, double gain) {
    NoiseBurst(clip, rng, at, 0.12, Biquad::Kind::HighPass, 7000.0, 0.7, 0.001, 0.025, gain);
}

void Shaker(Clip& clip, Rng& rng, double at, double gain) {
    // The 12 ms attack softens the onset, where the snare and hi-hat take 1 ms.
    NoiseBurst(clip, rng, at, 0.15, Biquad::Kind::BandPass, 5500.0, 1.2, 0.012, 0.04, gain);
}

} // namespace sudsy::soundgen
