/*
 * Swaps the log sink for one that discards its lines, and reports a broken expectation on stderr
 * before aborting.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/log.h"

namespace sudsy::fuzz {

void SilenceLog() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace sudsy::fuzz
