#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Writes a line to the log when a configured event calls it, so that an author (or a script's `expect log`) sees a
// chain of activities run in order: bind `Mark` with the line as its argument, or `Write` for the configured
// `line`.
class LogMarker : public Component {
public:
    std::string line;

    static void describe(TypeInfo<LogMarker>& t);

    // Logs `line` as an info line.
    void Write();
    // Logs `text` as an info line.
    void Mark(std::string text);
};

} // namespace sudsy
