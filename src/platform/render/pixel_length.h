#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace sudsy {

// An SVG length in pixels: a plain number, or one ending in "px", with nothing around it.
inline bool ParsePixelLength(std::string_view text, double& out) {
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

} // namespace sudsy
