#include "platform/ads/picture_check.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/net/xml.h"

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

std::string SizeRefusal(double width, double height) {
    if (!(width >= 1.0) || !(height >= 1.0)) {
        return "picture without a size";
    }
    if (width > PictureCheck::kMaxSide || height > PictureCheck::kMaxSide) {
        return "picture larger than " + std::to_string(PictureCheck::kMaxSide) + " pixels on a side";
    }
    return {};
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

std::string JpegRefusal(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return "damaged JPEG";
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
            return SizeRefusal(Be16(&bytes[at + 7]), Be16(&bytes[at + 5]));
        }
        if (length < 2) {
            return "damaged JPEG";
        }
        at += 2 + length;
    }
    return "JPEG without a frame header";
}

// A length in pixels: a plain number or one ending in "px".
bool ParsePixels(std::string_view text, double& out) {
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string SvgRefusal(std::span<const std::uint8_t> bytes) {
    XmlDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return "damaged SVG: " + document.Error();
    }
    XmlNode svg;
    for (const XmlNode& child : document.Root().Children()) {
        if (!child.Name().empty()) {
            svg = child;
            break;
        }
    }
    if (svg.Name() != "svg") {
        return "not an SVG picture";
    }
    double width = 0.0;
    double height = 0.0;
    const std::string w = svg.Attribute("width");
    const std::string h = svg.Attribute("height");
    if (!w.empty() || !h.empty()) {
        if (!ParsePixels(w, width) || !ParsePixels(h, height)) {
            return "SVG size not given in pixels";
        }
        return SizeRefusal(width, height);
    }
    // Without width and height the picture is as big as its view box.
    const std::string box = svg.Attribute("viewBox");
    double values[4] = {};
    std::string_view rest = box;
    for (double& value : values) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) {
            rest.remove_prefix(1);
        }
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc()) {
            return "SVG without a size";
        }
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    return SizeRefusal(values[2], values[3]);
}

} // namespace

std::string PictureCheck::Refusal(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        if (bytes.size() < 24) {
            return "damaged PNG";
        }
        return SizeRefusal(Be32(&bytes[16]), Be32(&bytes[20]));
    }
    if (StartsWith(bytes, "\xFF\xD8")) {
        return JpegRefusal(bytes);
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        if (bytes.size() < 10) {
            return "damaged GIF";
        }
        return SizeRefusal(Le16(&bytes[6]), Le16(&bytes[8]));
    }
    // SVG is text: an XML declaration, a comment or the <svg> element itself first.
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    if (head.find("<svg") != std::string_view::npos || head.starts_with("<?xml")) {
        return SvgRefusal(bytes);
    }
    return "not a PNG, JPEG, GIF or SVG picture";
}

} // namespace sudsy
