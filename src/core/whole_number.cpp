/*
 * Offers one parse in two forms: an empty optional on failure, or an exception built on top of
 * that.
 */
#include "core/whole_number.h"

#include <stdexcept>

#include "platform/reflect/config_index.h"

namespace sudsy {

std::optional<int> WholeNumber::Parse(std::string_view text) {
    int value = 0;
    if (!ParseConfigInt(text, value)) {
        return std::nullopt;
    }
    return value;
}

int WholeNumber::Read(std::string_view text, const std::string& what) {
    // The condition tests whether a value is present, not the number itself, so "0" is returned
    // like other numbers.
    if (const std::optional<int> value = Parse(text)) {
        return *value;
    }
    throw std::invalid_argument(what + " \"" + std::string(text) + "\" is not a whole number");
}

} // namespace sudsy
