#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace sudsy {

// Shrinks an RGBA picture handed over row by row, so the picture never has to be held at its own size: each
// output pixel is the average of the source pixels it covers, weighted by their opacity (transparent pixels lend
// no colour to the edges). Works on any thread.
class PictureScaler {
public:
    // The output size must be at least 1 and at most the source size on each side.
    PictureScaler(int sourceWidth, int sourceHeight, int width, int height);
    ~PictureScaler();
    PictureScaler(const PictureScaler&) = delete;
    PictureScaler& operator=(const PictureScaler&) = delete;

    // One source row of sourceWidth pixels, 4 bytes each in the order r, g, b, a; rows from the top, in order.
    void AddRow(const std::uint8_t* rgba);
    // The picture (SDL_PIXELFORMAT_RGBA32) once every source row is in; nullptr when it could not be allocated.
    std::shared_ptr<SDL_Surface> Finish();

private:
    void FlushRow();

    int m_sourceWidth;
    int m_sourceHeight;
    int m_width;
    int m_height;
    int m_sourceRow = 0;
    int m_outputRow = 0;
    std::uint32_t m_rowsInBin = 0;
    std::vector<int> m_columnOf;               // output column of each source column
    std::vector<std::uint32_t> m_columnPixels; // source columns per output column
    std::vector<std::uint64_t> m_sums;         // per output column: r*a, g*a, b*a, a
    SDL_Surface* m_surface = nullptr;
};

} // namespace sudsy
