#pragma once

#include <functional>
#include <string>
#include <vector>

#include "clip.h"

namespace sudsy::soundgen {

enum class ClipKind { OneShot, Loop, Music };

struct ClipSpec {
    std::string file; // name of the WAV in the output folder
    ClipKind kind;
    double peakDb; // normalised peak
    std::function<Clip()> make;
};

// Every clip the game plays, in a fixed order.
class Catalogue {
public:
    static const std::vector<ClipSpec>& All();
    // Renders a clip ready to write: DC removed, one-shots faded at both ends, normalised to its peak.
    static Clip Render(const ClipSpec& spec);
};

} // namespace sudsy::soundgen
