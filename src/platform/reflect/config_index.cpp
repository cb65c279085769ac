#include "platform/reflect/config_index.h"

#include <charconv>

namespace sudsy {

std::string IndexProblem(std::string_view what, long long index, std::string_view arrayName, std::size_t size) {
    std::string text(what);
    text += " " + std::to_string(index);
    if (index < 0) {
        text += " is below 0";
    } else {
        text += " is past ";
        text += arrayName.empty() ? std::string_view("the end") : arrayName;
    }
    text += " (" + std::to_string(size) + (size == 1 ? " entry)" : " entries)");
    return text;
}

bool ParseConfigInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

int ConfigInt(std::string_view text, std::string_view where) {
    int value = 0;
    if (!ParseConfigInt(text, value)) {
        throw ConfigError(std::string(where) + ": \"" + std::string(text) + "\" is not a whole number");
    }
    return value;
}

} // namespace sudsy
