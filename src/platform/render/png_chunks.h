#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sudsy {

enum class PngChunkSearch { Found, RunsPast, Absent };

// Walks a PNG's chunks from just after its 8-byte signature to the first of the four-letter `type`: Found; RunsPast
// when that chunk or one before it claims more bytes than the file has left; Absent when the file ends first.
inline PngChunkSearch FindPngChunk(std::span<const std::uint8_t> bytes, std::string_view type) {
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                     (std::uint64_t{bytes[at + 2]} << 8) | std::uint64_t{bytes[at + 3]};
        if (length + 12 > bytes.size() - at) {
            return PngChunkSearch::RunsPast;
        }
        if (std::equal(type.begin(), type.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4)) {
            return PngChunkSearch::Found;
        }
        at += static_cast<std::size_t>(length) + 12;
    }
    return PngChunkSearch::Absent;
}

} // namespace sudsy
