#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/reader_limits.h"

namespace sudsy {

// Parses the game's JSON files within limits, so that no file, however made, costs more than they allow or
// nests deep enough to exhaust the stack of a recursive walk over it.
class JsonReader {
public:
    // False with `error` set when the text is past a limit ("nested deeper than the limit of 100 levels"), is not
    // JSON, or holds a number too large for a double (1e400). Never throws.
    static bool Parse(std::string_view text, const JsonLimits& limits, nlohmann::json& out, std::string& error);
    // The deepest nesting of arrays and objects outside strings, counting no further than `stopAt`.
    static int Depth(std::string_view text, int stopAt);
};

} // namespace sudsy
