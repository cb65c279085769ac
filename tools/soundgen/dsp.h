#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sudsy::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Deterministic xorshift64* generator. Every clip seeds its own, so a clip does not depend on render order.
class Rng {
public:
    explicit Rng(uint64_t seed);
    double Uniform(); // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t m_state;
};

// Oscillators take their phase in cycles; any real value is accepted.
float Sine(double phase);
float Triangle(double phase);

double MidiToHz(double note);
double DbToGain(double db);
double GainToDb(double gain);
// Exponential glide from `from` to `to` as u goes 0..1.
double Glide(double from, double to, double u);

// Attack-decay-sustain-release envelope; times in seconds. The attack is a raised cosine so notes start without a
// click; the decay falls exponentially towards the sustain level; the release is a quadratic fall to zero.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level at time t after note-on for a note held `held` seconds.
    double At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// RBJ cookbook biquad, transposed direct form II. Band-pass has 0 dB peak gain.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, double hz, double q) { Set(kind, hz, q); }
    void Set(Kind kind, double hz, double q);
    float Process(float x);

private:
    double m_b0 = 1.0;
    double m_b1 = 0.0;
    double m_b2 = 0.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_z1 = 0.0;
    double m_z2 = 0.0;
};

// Small mono Schroeder reverb (four damped combs into two all-passes); Process returns the wet signal only.
class Reverb {
public:
    Reverb(double feedback, double damping);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t pos = 0;
    };

    std::array<Comb, 4> m_combs;
    std::array<Allpass, 2> m_allpasses;
    float m_feedback;
    float m_damping;
};

} // namespace sudsy::soundgen
