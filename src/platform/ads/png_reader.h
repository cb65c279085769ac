#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sudsy {

class PictureScaler;

// Decodes a PNG with libpng straight into a PictureScaler, row by row, so a large picture is never held at its
// own size (interlaced pictures excepted: their rows are complete only after the last pass). libpng's warnings
// and errors come back as text instead of going to stderr. Works on any thread.
class PngReader {
public:
    // False with `error` set when the PNG is damaged or `stop` turned true meanwhile. `width` and `height` must be
    // the size the header declares (PictureCheck); `warnings` receives libpng's warnings.
    static bool Read(std::span<const std::uint8_t> bytes, int width, int height, PictureScaler& scaler,
                     const std::atomic<bool>& stop, std::vector<std::string>& warnings, std::string& error);
};

} // namespace sudsy
