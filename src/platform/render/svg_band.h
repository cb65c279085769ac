#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art_decoder.h"

namespace sudsy {

// A large SVG rasterised in horizontal bands, each on its own thread: a full-screen background that takes one
// worker 80 ms takes four of them 20 ms. A band is the picture with its view box cut to the band's pixels, so each
// rasterises only its own; the bands are then stitched into one picture. The same cut rasterises only the part of a
// picture that a screen shows.
namespace SvgBand {

// Rows of a picture `height` pixels tall for band `index` of `count`: [first, end).
struct Rows {
    int first = 0;
    int end = 0;
};
Rows RowsOf(int height, int index, int count);

// The pixels `area` of the SVG document `svg`, rasterised as the whole picture would be at `size`; null with
// `error`.
SurfacePtr Rasterise(std::string_view svg, glm::ivec2 size, PixelArea area, std::string& error);

// The bands, top to bottom, as one picture; null with `error` when they do not fit together.
SurfacePtr Stitch(const std::vector<SurfacePtr>& bands, std::string& error);

} // namespace SvgBand
} // namespace sudsy
