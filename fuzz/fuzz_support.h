#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Shared by the fuzz targets: each is one file defining LLVMFuzzerInitialize and LLVMFuzzerTestOneInput, built against
// libFuzzer with clang and against replay_main.cpp everywhere else.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace sudsy::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines cost more than most inputs take to read; they are dropped.
void SilenceLog();

// Stops the run, for a limit the reader let through: the fuzzer keeps the input that did it.
[[noreturn]] void Broken(std::string_view what);

} // namespace sudsy::fuzz
