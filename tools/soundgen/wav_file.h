#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sudsy::soundgen {

// 16-bit PCM mono WAV files at kSampleRate, written and read back byte by byte (little-endian on any host).
class WavFile {
public:
    // Samples are clamped to [-1, 1] and rounded. Returns false when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples);
    // Reads a file that Write could have produced; anything else (another format, rate, channel count, or a
    // truncated data chunk) yields nothing and sets `error`.
    static std::optional<std::vector<float>> Read(const std::filesystem::path& path, std::string& error);
};

} // namespace sudsy::soundgen
