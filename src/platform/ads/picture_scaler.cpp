/*
 * Each source row is added to one bin of sums per output column, and the bin is averaged into the
 * surface once a row belongs to the next output row. The constructor maps source columns to output
 * columns, AddRow fills the bin and calls FlushRow at each change of output row, and Finish writes
 * the last bin and hands the surface over. Rows must come in order, because a flushed bin is
 * cleared.
 */
#include "platform/ads/picture_scaler.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace sudsy {

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, int width, int height)
    : m_sourceWidth(sourceWidth), m_sourceHeight(sourceHeight), m_width(std::clamp(width, 1, sourceWidth)),
      m_height(std::clamp(height, 1, sourceHeight)), m_columnOf(static_cast<std::size_t>(sourceWidth)),
      m_columnPixels(static_cast<std::size_t>(m_width)), m_sums(static_cast<std::size_t>(m_width) * 4) {
    for (int x = 0; x < sourceWidth; ++x) {
        // From 5 columns to 2, columns 0 to 2 go to output 0 (2 * 2 / 5 = 0) and columns 3 and 4
        // to output 1. As the output is no wider than the source, no output column stays empty.
        const auto column = static_cast<int>(std::int64_t{x} * m_width / sourceWidth);
        m_columnOf[static_cast<std::size_t>(x)] = column;
        ++m_columnPixels[static_cast<std::size_t>(column)];
    }
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
}

PictureScaler::~PictureScaler() {
    SDL_FreeSurface(m_surface);
}

void PictureScaler::AddRow(const std::uint8_t* rgba) {
    if (m_sourceRow >= m_sourceHeight) {
        return;
    }
    const auto outputRow = static_cast<int>(std::int64_t{m_sourceRow} * m_height / m_sourceHeight);
    if (outputRow != m_outputRow) {
        // Must run before m_outputRow changes, since the flush writes to that row.
        FlushRow();
        m_outputRow = outputRow;
    }
    std::uint64_t* sums = m_sums.data();
    for (int x = 0; x < m_sourceWidth; ++x, rgba += 4) {
        const std::uint64_t alpha = rgba[3];
        std::uint64_t* sum = sums + static_cast<std::ptrdiff_t>(m_columnOf[static_cast<std::size_t>(x)]) * 4;
        sum[0] += rgba[0] * alpha;
        sum[1] += rgba[1] * alpha;
        sum[2] += rgba[2] * alpha;
        sum[3] += alpha;
    }
    ++m_rowsInBin;
    ++m_sourceRow;
}

void PictureScaler::FlushRow() {
    if (m_rowsInBin == 0) {
        return;
    }
    if (m_surface != nullptr) {
        auto* out =
            static_cast<std::uint8_t*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(m_outputRow) * m_surface->pitch;
        for (int x = 0; x < m_width; ++x, out += 4) {
            const std::uint64_t* sum = &m_sums[static_cast<std::size_t>(x) * 4];
            const std::uint64_t pixels = std::uint64_t{m_columnPixels[static_cast<std::size_t>(x)]} * m_rowsInBin;
            const std::uint64_t alpha = sum[3];
            for (int c = 0; c < 3; ++c) {
                // Adding half the divisor rounds to nearest. Red 200 at alpha 255 beside a
                // transparent pixel stays 51000 / 255 = 200, while the output alpha becomes (255 +
                // 1) / 2 = 128.
                out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha);
            }
            out[3] = static_cast<std::uint8_t>((alpha + pixels / 2) / pixels);
        }
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    m_rowsInBin = 0;
}

std::shared_ptr<SDL_Surface> PictureScaler::Finish() {
    FlushRow();
    // Clearing the member keeps the destructor from freeing a surface the shared pointer now owns.
    SDL_Surface* surface = std::exchange(m_surface, nullptr);
    return std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

} // namespace sudsy
