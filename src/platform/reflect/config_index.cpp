/*
 * Builds the text of index errors and turns configured text into whole numbers. ParseConfigInt
 * does the parsing and reports failure as false; ConfigInt wraps it and throws a ConfigError that
 * quotes the text as given, spaces included, since the parser trims only its own copy of the view.
 */
#include "platform/reflect/config_index.h"

#include <cctype>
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
        // from_chars would accept the minus left over from "+-3" and read -3, so a second sign is
        // refused here.
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For "2a" from_chars reads 2 and stops at the "a", so ptr != end refuses it; out stays
    // untouched on failure.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return false;
    }
    out = value;
    return true;
}

int ConfigInt(std::string_view text, std::string_view where) {
    int value = 0;
    if (!ParseConfigInt(text, value)) {
        throw ConfigError(std::string(where) + ": \"" + std::string(text) + "\" is not a whole number");
    }
    return value;
}

} // namespace sudsy
