#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace sudsy::soundgen {

struct ClipStats {
    double seconds = 0.0;
    double peakDb = -200.0;
    double rmsDb = -200.0;
    double firstSample = 0.0;
    double lastSample = 0.0;
    double seamStep = 0.0;     // |first - last|: the step a loop takes as it wraps
    double localStep = 0.0;    // largest sample-to-sample step within 5 ms of either end
    double headRmsDb = -200.0; // first and last 100 ms
    double tailRmsDb = -200.0;
};

// Measures a clip read back from disk and judges it against what its kind must satisfy: audible but below full
// scale, one-shots starting and ending at rest, loops wrapping without a step or a dip, music 8 to 16 s long.
class ClipCheck {
public:
    static ClipStats Measure(const std::vector<float>& samples);
    static std::vector<std::string> Problems(const ClipStats& stats, ClipKind kind);
};

} // namespace sudsy::soundgen
