#pragma once

#include <set>
#include <string>

#include "platform/log/log.h"

namespace sudsy {

// Logs a run-time misuse (a scene-data mistake) as an error the first time this exact message comes up, so a
// broken panel or column says so once rather than on every click.
inline void LogErrorOnce(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) {
        Log::Error(message);
    }
}

} // namespace sudsy
