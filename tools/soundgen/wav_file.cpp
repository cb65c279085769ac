/*
 * Converts float samples to a 16-bit mono WAV image and back. Write builds the whole file in
 * memory through the little-endian Put helpers and hands it to the stream in one call. Read loads
 * the whole file, checks the outer header, then walks the chunks until it has accepted a format
 * and found the samples, skipping chunks it does not know. The Get helpers and TagIs do no bounds
 * checks, so Read tests sizes before it calls them.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "dsp.h"

namespace sudsy::soundgen {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBits = 16;
constexpr uint16_t kBlockAlign = kChannels * kBits / 8;

void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
    }
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The bytes are widened before shifting, because a top byte of 0x80 or more would not fit a signed
// int after << 24.
uint32_t Get32(const std::vector<unsigned char>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t Get16(const std::vector<unsigned char>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

bool TagIs(const std::vector<unsigned char>& in, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

bool WavFile::Write(const std::filesystem::path& path, const std::vector<float>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36, so 10 samples
    // give 36 + 20 = 56 in a 64-byte file.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, kPcm);
    Put16(bytes, kChannels);
    Put32(bytes, kSampleRate);
    Put32(bytes, kSampleRate * kBlockAlign);
    Put16(bytes, kBlockAlign);
    Put16(bytes, kBits);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (float x : samples) {
        // Clamped first so the result fits 16 bits: 1.0 becomes 32767, -1.0 becomes -32767 and 0.5
        // becomes 16384.
        const long value = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<std::vector<float>> WavFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE") || Get32(in, 4) != in.size() - 8) {
        error = "not a RIFF/WAVE file of the stated size";
        return std::nullopt;
    }
    bool formatSeen = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const uint32_t chunkBytes = Get32(in, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes left instead of being added to `body`, so a huge size cannot
        // wrap; the loop condition keeps `body` within the file.
        if (chunkBytes > in.size() - body) {
            error = "chunk runs past the end";
            return std::nullopt;
        }
        if (TagIs(in, at, "fmt ")) {
            // The length test comes first, so the fields up to offset 15 lie inside the chunk; a
            // longer format chunk is accepted.
            if (chunkBytes < 16 || Get16(in, body) != kPcm || Get16(in, body + 2) != kChannels ||
                Get32(in, body + 4) != kSampleRate || Get32(in, body + 8) != kSampleRate * kBlockAlign ||
                Get16(in, body + 12) != kBlockAlign || Get16(in, body + 14) != kBits) {
                error = "format is not 16-bit PCM mono 44100 Hz";
                return std::nullopt;
            }
            formatSeen = true;
        } else if (TagIs(in, at, "data")) {
            if (!formatSeen || chunkBytes % kBlockAlign != 0) {
                error = "data chunk before format or of odd size";
                return std::nullopt;
            }
            std::vector<float> samples(chunkBytes / kBlockAlign);
            for (size_t i = 0; i < samples.size(); ++i) {
                // Dividing by 32768 maps the lowest value to exactly -1, while a written 1.0 comes
                // back as 32767 / 32768, just under 1.
                samples[i] = static_cast<float>(static_cast<int16_t>(Get16(in, body + 2 * i))) / 32768.0f;
            }
            return samples;
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 6.
        at = body + chunkBytes + (chunkBytes & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

} // namespace sudsy::soundgen
