#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sudsy {

enum class PictureFormat { Png, Jpeg, Gif, Svg };

// What the header of a downloaded picture says: its format and the size the decoder will make of it, or why it
// may not be decoded.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    // In pixels. For a GIF the first frame's (what the decoder allocates), which must fit on its canvas' limit too;
    // for an SVG the size it is drawn at (width and height, or its view box).
    int width = 0;
    int height = 0;
    std::string refusal; // empty when the picture may be decoded
};

// Checks downloaded picture bytes before they are decoded: only PNG, JPEG, GIF and SVG, at most kMaxSide pixels on
// a side, read from the file's header. A few bytes can otherwise declare a picture that takes gigabytes to decode.
// Past ReaderLimits' picture figures (bytes; for an SVG nesting, elements and view box numbers) it refuses too.
// SVGs that a decoder could measure otherwise than this check (an <svg> inside the picture, a view box that is not
// four plain numbers) are refused.
class PictureCheck {
public:
    static constexpr int kMaxSide = 4096;

    static PictureHeader Read(std::span<const std::uint8_t> bytes);
};

} // namespace sudsy
