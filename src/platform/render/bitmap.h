#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sudsy {

// An RGBA8 picture in memory (what was drawn, read back), rows from the top, 4 bytes per pixel in the order r, g, b, a.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }

    // The pixel at (x, y); transparent black outside the picture.
    std::array<std::uint8_t, 4> At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return {0, 0, 0, 0};
        }
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

} // namespace sudsy
