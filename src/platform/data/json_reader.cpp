/*
 * Refuses JSON text that is too long or too deeply nested before nlohmann::json builds anything
 * from it, and turns the parser's exceptions into an error string. Parse relies on Depth, a single
 * scan without recursion.
 */
#include "platform/data/json_reader.h"

namespace sudsy {

int JsonReader::Depth(std::string_view text, int stopAt) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Only a new deepest level is tested against stopAt: "[[[" with stopAt 2 returns at
            // the second bracket.
            if (++depth > deepest && (deepest = depth) >= stopAt) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonReader::Parse(std::string_view text, const JsonLimits& limits, nlohmann::json& out, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    // One level past the limit is enough to know: with a limit of 100 the scan stops at 101, and
    // exactly 100 passes.
    if (Depth(text, limits.maxDepth + 1) > limits.maxDepth) {
        error = "nested deeper than the limit of " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers too large for a double (out_of_range) alike.
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return true;
}

} // namespace sudsy
