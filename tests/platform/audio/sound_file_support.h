/*
 * Writes sound files for tests that load clips from disk: a real WAV through libsndfile, or bytes
 * that cannot be decoded. Each writer creates the parent folders and returns the path as a string,
 * ready to put into scene JSON.
 */
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_test_support.h"

namespace sudsy::audio_test {

// Writes mono 16-bit samples as a WAV file and returns its path as a string.
inline std::string WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                            int rate = kRate) {
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    // A failure marks the test as failed but still returns the path, so the caller runs on.
    if (file == nullptr) {
        ADD_FAILURE() << "cannot write " << path << ": " << sf_strerror(nullptr);
        return path.string();
    }
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the header, so the file can be read as soon as this returns.
    sf_close(file);
    return path.string();
}

inline std::string WriteSineWav(const std::filesystem::path& path, float seconds = 2.0f, float frequency = kTone,
                                float amplitude = 0.2f) {
    return WriteWav(path, Sine(frequency, seconds, amplitude));
}

inline std::string WriteGarbage(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // Begins like a WAV but holds no valid chunks, so it opens as a file and fails only when
    // decoded.
    std::ofstream(path, std::ios::binary) << "RIFF this is not a sound";
    return path.string();
}

} // namespace sudsy::audio_test
