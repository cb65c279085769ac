#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sudsy {

// A text read as a whole number, for every component that takes a number from an object's name or a configured
// text, with ParseConfigInt's rules (platform/reflect/config_index.h): "2a", "", "1.5" and "0x10" are no numbers.
class WholeNumber {
public:
    static std::optional<int> Parse(std::string_view text);
    // For a text that must be a number: a text that does not parse whole throws std::invalid_argument, whose
    // message names `what` and the text; it stops the running step.
    static int Read(std::string_view text, const std::string& what);
};

} // namespace sudsy
