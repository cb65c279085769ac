/*
 * Builds a one-shot chime from three overlapping decaying notes, each a sine with two weaker
 * harmonics.
 */
#include "effects_selection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp.h"

namespace sudsy::soundgen::effects {

Clip Unlock() {
    constexpr std::array<double, 3> kNotes = {783.99, 987.77, 1318.51}; // G5, B5, E6
    constexpr double kGap = 0.09;
    constexpr double kRing = 0.45;
    Clip clip = Clip::OneShot(kGap * (kNotes.size() - 1) + kRing + 0.02);
    for (std::size_t n = 0; n < kNotes.size(); ++n) {
        const double hz = kNotes[n];
        clip.Render(kGap * static_cast<double>(n), kRing, [hz](double t) {
            // The 3 ms ramp and 30 ms closing fade avoid clicks; at 0.45 s the decay alone would
            // still leave about 4%.
            return 0.6 * std::min(1.0, t / 0.003) * std::exp(-t / 0.14) * std::min(1.0, (kRing - t) / 0.03) *
                   (Sine(hz * t) + 0.3 * Sine(2.0 * hz * t) + 0.1 * Sine(3.0 * hz * t));
        });
    }
    return clip;
}

} // namespace sudsy::soundgen::effects
