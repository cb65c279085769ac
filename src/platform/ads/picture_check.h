#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sudsy {

// Checks downloaded picture bytes before they are decoded: only PNG, JPEG, GIF and SVG, at most kMaxSide pixels on
// a side, read from the file's header. A few bytes can otherwise declare a picture that takes gigabytes to decode.
// Returns why the bytes are refused, "" when they may be decoded.
class PictureCheck {
public:
    static constexpr std::uint32_t kMaxSide = 4096;

    static std::string Refusal(std::span<const std::uint8_t> bytes);
};

} // namespace sudsy
