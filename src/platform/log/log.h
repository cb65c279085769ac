#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sudsy {

enum class LogLevel { Debug, Info, Error };

// Plain text log lines. The game's messages are part of its contract: tests capture them.
// Info lines print as they are, error lines carry the prefix "ERROR: ", debug lines "DEBUG: "
// and are only printed when debug output is switched on.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Debug(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink (stdout by default); returns the previous one. An empty sink restores stdout.
    static Sink SetSink(Sink sink);
    // Also hands every line written to `tap`, beside the sink, until RemoveTap with the number returned. Taps run
    // under the log's lock: they must not log.
    static int AddTap(Sink tap);
    static void RemoveTap(int id);
    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    // The line as the default sink prints it.
    static std::string Format(LogLevel level, std::string_view text);
};

} // namespace sudsy
