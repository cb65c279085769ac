/*
 * Works out how large a picture will be from its raw bytes, so oversized or broken files are
 * turned away before decoding. Read picks the format from the content and passes the bytes to the
 * PNG or SVG reader. Both readers finish in Sized, which applies the size limits and fills in a
 * successful result. A refusal travels back as a PictureSize of 0 x 0 whose error says why.
 */
#include "platform/render/picture_size.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <pugixml.hpp>

#include "platform/render/pixel_length.h"
#include "platform/render/png_chunks.h"

namespace sudsy {
namespace {

// PNG stores numbers with the highest byte first. The caller must make sure that four bytes exist
// at `at`.
std::uint32_t ReadBe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

PictureSize NoSize(std::string why) {
    PictureSize picture;
    picture.error = std::move(why);
    return picture;
}

PictureSize Sized(double width, double height, bool vector) {
    // Written as negated comparisons so that NaN, which a view box can yield, is refused too.
    if (!(width >= 1.0) || !(height >= 1.0)) {
        return NoSize("the picture is empty");
    }
    // Tested before rounding up: 4095.2 passes and becomes 4096, while 4096.1 is refused, so no
    // accepted side exceeds the limit.
    if (width > PictureSize::kMaxSide || height > PictureSize::kMaxSide) {
        char text[128];
        std::snprintf(text, sizeof text, "the picture is %.0f x %.0f pixels, larger than %d on a side", width, height,
                      PictureSize::kMaxSide);
        return NoSize(text);
    }
    PictureSize picture;
    // As SDL2_image sizes an SVG drawn at its own size: a fraction of a pixel is a whole one.
    picture.size = {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    picture.vector = vector;
    return picture;
}

// libpng spends about a second skipping a chunk whose length runs past the end of the data, and a file cut short
// decodes to nothing: every chunk must fit, up to IEND.
PictureSize ReadPngSize(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kSignature = 8;
    // 25 bytes are a whole IHDR chunk: length 4, type 4, data 13, checksum 4. Its type therefore
    // sits at 12, width at 16 and height at 20.
    if (bytes.size() < kSignature + 25 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return NoSize("damaged PNG (no header)");
    }
    if (FindPngChunk(bytes, "IEND") != PngChunkSearch::Found) {
        return NoSize("damaged PNG (a chunk runs past the end)");
    }
    return Sized(ReadBe32(bytes, 16), ReadBe32(bytes, 20), false);
}

PictureSize ReadSvgSize(std::span<const std::uint8_t> bytes) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
    if (!parsed) {
        return NoSize(std::string("damaged SVG: ") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset));
    }
    const pugi::xml_node svg = document.document_element();
    if (std::string_view(svg.name()) != "svg") {
        return NoSize("not an SVG picture (its root is <" + std::string(svg.name()) + ">)");
    }
    const std::string_view w = svg.attribute("width").value();
    const std::string_view h = svg.attribute("height").value();
    double width = 0.0;
    double height = 0.0;
    // One of the two is enough to take this path: the missing one is an empty text, which fails to
    // parse, and the view box is not tried.
    if (!w.empty() || !h.empty()) {
        if (!ParsePixelLength(w, width) || !ParsePixelLength(h, height)) {
            return NoSize("SVG width and height must be given in pixels");
        }
        return Sized(width, height, true);
    }
    // Without width and height the picture is as big as its view box.
    double box[4] = {};
    if (!PictureSize::ReadViewBox(svg.attribute("viewBox").value(), box)) {
        return NoSize("SVG without a width and height or a viewBox");
    }
    return Sized(box[2], box[3], true);
}

} // namespace

// Stops at the first thing that is not a number, leaving earlier entries of `box` written. Text
// after the fourth number is ignored.
bool PictureSize::ReadViewBox(std::string_view text, double (&box)[4]) {
    for (double& value : box) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ',')) {
            text.remove_prefix(1);
        }
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc()) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return true;
}

PictureSize PictureSize::Read(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) {
        return ReadPngSize(bytes);
    }
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    // An SVG may open with a declaration or comments, so the tag is searched for. Other XML gets
    // through here and is refused by its root name.
    if (head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos) {
        return ReadSvgSize(bytes);
    }
    return NoSize(bytes.empty() ? "the file is empty" : "not an SVG or PNG picture");
}

} // namespace sudsy
