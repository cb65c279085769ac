/*
 * Supplies the signal maths the recipes are made of: random numbers, oscillators, unit
 * conversions, an envelope, a filter and a reverb. The free functions and Adsr::At depend on their
 * inputs alone, while Rng, Biquad and Reverb carry state from one call to the next, so each signal
 * needs its own filter or reverb object, fed sample by sample in order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace sudsy::soundgen {

namespace {

constexpr size_t kTableSize = 4096;

// The extra last entry closes the cycle, so interpolation from index 4095 has a right-hand
// neighbour.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (size_t i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * kPi * static_cast<double>(i) / kTableSize));
        }
        return t;
    }();
    return table;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

Rng::Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Xorshift can never leave zero, so that one state is replaced.
    if (m_state == 0) {
        m_state = 1;
    }
}

double Rng::Uniform() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const uint64_t value = m_state * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so 1.0
    // is never reached.
    return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
}

float Sine(double phase) {
    const double pos = Wrap(phase) * kTableSize;
    const auto index = static_cast<size_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(index));
    const auto& table = SineTable();
    return table[index] + (table[index + 1] - table[index]) * frac;
}

float Triangle(double phase) {
    // The quarter-cycle shift lines it up with Sine: phase 0 gives 0, 0.25 gives 1 and 0.75 gives
    // -1.
    const double p = Wrap(phase + 0.25);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double GainToDb(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

double Glide(double from, double to, double u) {
    // Needs two non-zero ends of the same sign. Halfway lies their geometric mean: 800 to 5000
    // passes 2000 at u = 0.5.
    return from * std::pow(to / from, std::clamp(u, 0.0, 1.0));
}

double Adsr::At(double t, double held) const {
    if (t < 0.0) {
        return 0.0;
    }
    const auto sustained = [this](double u) {
        if (u < attack) {
            return 0.5 - 0.5 * std::cos(kPi * u / attack);
        }
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < held) {
        return sustained(t);
    }
    const double u = (t - held) / release;
    if (u >= 1.0) {
        return 0.0;
    }
    // Falls from the level reached at note-off, so a note released during its attack does not
    // jump.
    return sustained(held) * (1.0 - u) * (1.0 - u);
}

void Biquad::Set(Kind kind, double hz, double q) {
    // The frequency is held within 10 to 19845 Hz, below half the sample rate. Set leaves m_z1 and
    // m_z2 alone, so a running filter can be retuned mid-signal.
    const double w0 = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1.0 + alpha;
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0 * c / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = m_b0 * x + m_z1;
    // This line needs the old m_z2, so it must come before the update of m_z2.
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return static_cast<float>(y);
}

Reverb::Reverb(double feedback, double damping)
    : m_feedback(static_cast<float>(feedback)), m_damping(static_cast<float>(damping)) {
    // Mutually prime delays (in samples at 44.1 kHz) keep the comb resonances from lining up.
    constexpr std::array<size_t, 4> combDelays{1116, 1277, 1422, 1557};
    constexpr std::array<size_t, 2> allpassDelays{556, 341};
    for (size_t i = 0; i < m_combs.size(); ++i) {
        m_combs[i].buffer.assign(combDelays[i], 0.0f);
    }
    for (size_t i = 0; i < m_allpasses.size(); ++i) {
        m_allpasses[i].buffer.assign(allpassDelays[i], 0.0f);
    }
}

float Reverb::Process(float x) {
    float sum = 0.0f;
    for (auto& comb : m_combs) {
        // Reads the oldest sample before overwriting it. The shortest comb holds 1116 samples, so
        // the wet signal stays silent for about the first 25 ms.
        const float out = comb.buffer[comb.pos];
        comb.store = out * (1.0f - m_damping) + comb.store * m_damping;
        comb.buffer[comb.pos] = x + comb.store * m_feedback;
        if (++comb.pos == comb.buffer.size()) {
            comb.pos = 0;
        }
        sum += out;
    }
    float y = sum * 0.25f;
    for (auto& allpass : m_allpasses) {
        const float delayed = allpass.buffer[allpass.pos];
        allpass.buffer[allpass.pos] = y + delayed * 0.5f;
        if (++allpass.pos == allpass.buffer.size()) {
            allpass.pos = 0;
        }
        y = delayed - y;
    }
    return y;
}

} // namespace sudsy::soundgen
