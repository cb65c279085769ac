#include "platform/ads/picture_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/data/reader_limits.h"
#include "platform/net/xml.h"
#include "platform/render/pixel_length.h"
#include "platform/render/png_chunks.h"

namespace sudsy {
namespace {

std::uint32_t Be16(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}
std::uint32_t Be32(const std::uint8_t* p) {
    return (Be16(p) << 16) | Be16(p + 2);
}
std::uint32_t Le16(const std::uint8_t* p) {
    return (std::uint32_t{p[1]} << 8) | p[0];
}

// Fills the header's size, or its refusal.
void CheckSize(double width, double height, PictureHeader& header) {
    if (!(width >= 1.0) || !(height >= 1.0)) {
        header.refusal = "picture without a size";
    } else if (width > PictureCheck::kMaxSide || height > PictureCheck::kMaxSide) {
        header.refusal = "picture larger than " + std::to_string(PictureCheck::kMaxSide) + " pixels on a side";
    } else {
        header.width = static_cast<int>(std::ceil(width));
        header.height = static_cast<int>(std::ceil(height));
    }
}

PictureHeader Refused(PictureFormat format, std::string why) {
    PictureHeader header;
    header.format = format;
    header.refusal = std::move(why);
    return header;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// libpng allocates each chunk before the image data at the length the chunk declares, and only warns when that is
// past its limit: every chunk up to the first IDAT must fit in the file.
PictureHeader ReadPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 24 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return Refused(PictureFormat::Png, "damaged PNG");
    }
    PictureHeader header;
    CheckSize(Be32(&bytes[16]), Be32(&bytes[20]), header);
    if (!header.refusal.empty()) {
        return header;
    }
    const PngChunkSearch data = FindPngChunk(bytes, "IDAT");
    if (data == PngChunkSearch::Found) {
        return header;
    }
    return Refused(PictureFormat::Png, data == PngChunkSearch::RunsPast
                                           ? "damaged PNG: a chunk runs past the end of the file"
                                           : "damaged PNG: no image data");
}

PictureHeader ReadJpeg(std::span<const std::uint8_t> bytes) {
    PictureHeader header;
    header.format = PictureFormat::Jpeg;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return Refused(PictureFormat::Jpeg, "damaged JPEG");
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = Be16(&bytes[at + 2]);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > bytes.size()) {
                break;
            }
            CheckSize(Be16(&bytes[at + 7]), Be16(&bytes[at + 5]), header);
            return header;
        }
        if (length < 2) {
            return Refused(PictureFormat::Jpeg, "damaged JPEG");
        }
        at += 2 + length;
    }
    return Refused(PictureFormat::Jpeg, "JPEG without a frame header");
}

// The decoder allocates the first frame at the frame's own size, which a GIF may declare larger than its canvas:
// both are checked, and the frame's is the decoded size.
PictureHeader ReadGif(std::span<const std::uint8_t> bytes) {
    PictureHeader header;
    header.format = PictureFormat::Gif;
    if (bytes.size() < 13) {
        return Refused(PictureFormat::Gif, "damaged GIF");
    }
    CheckSize(Le16(&bytes[6]), Le16(&bytes[8]), header);
    if (!header.refusal.empty()) {
        return header;
    }
    std::size_t at = 13;
    if ((bytes[10] & 0x80) != 0) {
        at += std::size_t{3} << ((bytes[10] & 0x07) + 1); // global colour table
    }
    while (at < bytes.size()) {
        switch (bytes[at]) {
        case 0x21: // extension: a label, then sub-blocks up to an empty one
            at += 2;
            while (at < bytes.size() && bytes[at] != 0) {
                at += std::size_t{bytes[at]} + 1;
            }
            ++at;
            break;
        case 0x2C: { // image descriptor: left, top, width, height, flags, then a local colour table and the data
            if (at + 10 > bytes.size()) {
                return Refused(PictureFormat::Gif, "damaged GIF");
            }
            // SDL2_image reads a local colour table cut off by the end of the file, or an LZW code size past 8,
            // into allocations of gigabytes: the frame's table and its code size must be there and sound.
            const std::size_t table = (bytes[at + 9] & 0x80) != 0 ? std::size_t{3} << ((bytes[at + 9] & 0x07) + 1) : 0;
            const std::size_t codeSize = at + 10 + table;
            if (codeSize >= bytes.size() || bytes[codeSize] < 1 || bytes[codeSize] > 8) {
                return Refused(PictureFormat::Gif, "damaged GIF");
            }
            CheckSize(Le16(&bytes[at + 5]), Le16(&bytes[at + 7]), header);
            if (header.refusal.empty()) {
                // SDL2_image 2.6's GIF reader frees a wild pointer on some LZW data
                // (fuzz/regressions/picture/gif_lzw_data_sdl_image_frees_a_wild_pointer.gif): downloaded bytes
                // never reach it.
                header.refusal = "GIF pictures are not decoded (the decoder at hand is not safe on downloaded files)";
            }
            return header;
        }
        case 0x3B:
            return Refused(PictureFormat::Gif, "GIF without a picture");
        default:
            return Refused(PictureFormat::Gif, "damaged GIF");
        }
    }
    return Refused(PictureFormat::Gif, "GIF without a picture");
}

bool IsViewBoxSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

// Four numbers with white space or commas between them and nothing around them. SVG readers disagree on anything
// looser (one reads " 0 1 2 3" as four numbers, another as an empty first number and 0, 1, 2).
bool ParseViewBox(std::string_view text, double (&values)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (text.empty() || !IsViewBoxSeparator(text.front())) {
                return false;
            }
            while (!text.empty() && IsViewBoxSeparator(text.front())) {
                text.remove_prefix(1);
            }
        }
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), values[i]);
        if (ec != std::errc() || !std::isfinite(values[i])) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return text.empty();
}

PictureHeader ReadSvg(std::span<const std::uint8_t> bytes) {
    PictureHeader header;
    header.format = PictureFormat::Svg;
    XmlDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return Refused(PictureFormat::Svg, "damaged SVG: " + document.Error());
    }
    const XmlShape shape = document.Shape();
    if (shape.depth > ReaderLimits::kSvgDepth) {
        return Refused(PictureFormat::Svg,
                       "SVG nested deeper than the limit of " + std::to_string(ReaderLimits::kSvgDepth) + " levels");
    }
    if (shape.elements > ReaderLimits::kSvgElements) {
        return Refused(PictureFormat::Svg, "SVG of " + std::to_string(shape.elements) +
                                               " elements, over the limit of " +
                                               std::to_string(ReaderLimits::kSvgElements));
    }
    XmlNode svg;
    for (const XmlNode& child : document.Root().Children()) {
        if (!child.Name().empty()) {
            svg = child;
            break;
        }
    }
    if (svg.Name() != "svg") {
        return Refused(PictureFormat::Svg, "not an SVG picture");
    }
    // A decoder takes the size of the last <svg> it meets for the picture's.
    if (document.Select("//svg").size() > 1) {
        return Refused(PictureFormat::Svg, "SVG with an <svg> inside it");
    }
    const std::string w = svg.Attribute("width");
    const std::string h = svg.Attribute("height");
    if (!w.empty() || !h.empty()) {
        double width = 0.0;
        double height = 0.0;
        if (!ParsePixelLength(w, width) || !ParsePixelLength(h, height)) {
            return Refused(PictureFormat::Svg, "SVG size not given in pixels");
        }
        CheckSize(width, height, header);
        return header;
    }
    // Without width and height the picture is as big as its view box.
    double box[4] = {};
    if (!ParseViewBox(svg.Attribute("viewBox"), box)) {
        return Refused(PictureFormat::Svg, "SVG without a size in pixels or four plain numbers for its view box");
    }
    if (std::any_of(std::begin(box), std::end(box),
                    [](double v) { return std::abs(v) > ReaderLimits::kSvgCoordinate; })) {
        return Refused(PictureFormat::Svg, "SVG view box past the limit of " +
                                               std::to_string(static_cast<long>(ReaderLimits::kSvgCoordinate)) +
                                               " either side of 0");
    }
    CheckSize(box[2], box[3], header);
    return header;
}

} // namespace

PictureHeader PictureCheck::Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > ReaderLimits::kPictureBytes) {
        return Refused(PictureFormat::Png, std::to_string(bytes.size()) + " bytes, over the limit of " +
                                               std::to_string(ReaderLimits::kPictureBytes) + " bytes for a picture");
    }
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        return ReadPng(bytes);
    }
    if (StartsWith(bytes, "\xFF\xD8")) {
        return ReadJpeg(bytes);
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        return ReadGif(bytes);
    }
    // SVG is text: an XML declaration, a comment or the <svg> element itself first.
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    if (head.find("<svg") != std::string_view::npos || head.starts_with("<?xml")) {
        return ReadSvg(bytes);
    }
    return Refused(PictureFormat::Png, "not a PNG, JPEG, GIF or SVG picture");
}

} // namespace sudsy
