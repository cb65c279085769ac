/*
 * Info, Error and Debug all pass through Write, which hands a line to every tap and then to the
 * sink, or to stdout when no sink is set. Sink, taps and debug switch live in one state behind one
 * mutex, so lines from several threads do not mix.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace sudsy {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::map<int, Log::Sink> taps;
    int nextTap = 1;
    bool debug = false;
};

LogState& Logs() {
    static LogState state;
    return state;
}

} // namespace

std::string Log::Format(LogLevel level, std::string_view text) {
    switch (level) {
    case LogLevel::Error:
        return "ERROR: " + std::string(text);
    case LogLevel::Debug:
        return "DEBUG: " + std::string(text);
    case LogLevel::Info:
        break;
    }
    return std::string(text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = Logs();
    // Held while taps and the sink run, and the mutex is not recursive, so a sink must not log
    // either.
    std::lock_guard lock(state.mutex);
    // A debug line dropped here reaches neither the taps nor the sink.
    if (level == LogLevel::Debug && !state.debug) {
        return;
    }
    for (const auto& [id, tap] : state.taps) {
        tap(level, text);
    }
    if (state.sink) {
        state.sink(level, text);
        return;
    }
    std::string line = Format(level, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed after each line, so it does not linger in the buffer.
    std::fflush(stdout);
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(Logs().mutex);
    // The swap leaves the previous sink in the parameter, ready to be returned and later restored.
    std::swap(Logs().sink, sink);
    return sink;
}

int Log::AddTap(Sink tap) {
    std::lock_guard lock(Logs().mutex);
    const int id = Logs().nextTap++;
    Logs().taps.emplace(id, std::move(tap));
    return id;
}

void Log::RemoveTap(int id) {
    std::lock_guard lock(Logs().mutex);
    Logs().taps.erase(id);
}

void Log::SetDebugEnabled(bool enabled) {
    std::lock_guard lock(Logs().mutex);
    Logs().debug = enabled;
}

bool Log::DebugEnabled() {
    std::lock_guard lock(Logs().mutex);
    return Logs().debug;
}

} // namespace sudsy
