#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace sudsy {

// The pixel size of a picture file read from its header, without decoding it: PNG from its IHDR chunk (after
// checking that its chunks fit the file), SVG from the root element's width and height (or its viewBox), as
// SDL2_image rasterises it at its own size. A picture larger than kMaxSide on a side is refused before anything
// allocates its pixels: a few hundred kilobytes of PNG can declare gigabytes. Downloaded pictures have the same
// limit.
struct PictureSize {
    static constexpr int kMaxSide = 4096;

    glm::ivec2 size{0, 0};
    // SVG: drawn at any size. PNG: its pixels as they are.
    bool vector = false;
    // Why the picture is refused; empty when `size` is valid.
    std::string error;

    static PictureSize Read(std::span<const std::uint8_t> bytes);
    // The four numbers of an SVG view box ("min-x min-y width height", blanks or commas between); false when
    // fewer than four are there.
    static bool ReadViewBox(std::string_view text, double (&box)[4]);
};

} // namespace sudsy
