#include "core/whole_number.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace sudsy {

std::optional<int> WholeNumber::Parse(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int WholeNumber::Read(std::string_view text, const std::string& what) {
    if (const std::optional<int> value = Parse(text)) {
        return *value;
    }
    throw std::invalid_argument(what + " \"" + std::string(text) + "\" is not a whole number");
}

} // namespace sudsy
