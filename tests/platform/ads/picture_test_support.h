#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sudsy::picture_test {

// How a test PNG is stored; every kind holds the same picture.
enum class PngKind { Rgba8, Rgb8, Gray8, Rgba16, Interlaced };

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A PNG of `width` x `height` pixels from `pixel(x, y)`. Rgb8 and Gray8 drop the alpha (and Gray8 the colour: the
// red channel is its grey).
template <class Pixel> std::string EncodePng(int width, int height, PngKind kind, Pixel pixel) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    const int colour = kind == PngKind::Rgb8    ? PNG_COLOR_TYPE_RGB
                       : kind == PngKind::Gray8 ? PNG_COLOR_TYPE_GRAY
                                                : PNG_COLOR_TYPE_RGBA;
    const int depth = kind == PngKind::Rgba16 ? 16 : 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colour,
                 kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int channels = colour == PNG_COLOR_TYPE_RGB ? 3 : colour == PNG_COLOR_TYPE_GRAY ? 1 : 4;
    const std::size_t bytesPerSample = depth / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            const std::uint8_t samples[4] = {p.r, p.g, p.b, p.a};
            for (int c = 0; c < channels; ++c) {
                for (std::size_t b = 0; b < bytesPerSample; ++b) {
                    row.push_back(samples[c]); // 16 bits: the same byte twice, so v * 257
                }
            }
        }
        pointers.push_back(row.data());
    }
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A small PNG with a tEXt chunk whose checksum is wrong: libpng warns and decodes it.
inline std::string PngWithDamagedText() {
    std::string png = EncodePng(4, 4, PngKind::Rgba8, [](int, int) { return Rgba{9, 9, 9, 255}; });
    // After the signature and the header chunk.
    return png.insert(33, std::string("\0\0\0\x05tEXta\0bcd\xDE\xAD\xBE\xEF", 17));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The folder of inputs that once broke a reader.
inline std::filesystem::path Regressions() {
    return std::filesystem::path(SUDSY_TEST_SOURCE_DIR) / ".." / "fuzz" / "regressions" / "picture";
}

} // namespace sudsy::picture_test
