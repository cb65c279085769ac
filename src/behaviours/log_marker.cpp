/*
 * Passes text to the info log through two calls meant for event bindings, one for a stored line
 * and one for a line given by the caller.
 */
#include "behaviours/log_marker.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void LogMarker::describe(TypeInfo<LogMarker>& t) {
    t.about("Writes a line to the log when a configured event calls it: a marker an author sees in the log, in "
            "the order the chain of activities ran.")
        .field("line", &LogMarker::line)
        .doc("the line `Write` logs")
        .method("Write", &LogMarker::Write)
        .doc("logs `line`")
        .method("Mark", &LogMarker::Mark)
        .doc("logs its argument");
}

void LogMarker::Write() {
    Log::Info(line);
}

// Leaves the stored line alone, so one component can serve several events, each with its own text.
void LogMarker::Mark(std::string text) {
    Log::Info(text);
}

} // namespace sudsy
