#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sudsy {

// A configuration fault that stops the running step: thrown by a component, caught at the engine boundary, which
// logs "ERROR: Type.Step on 'Path' stopped: <what>" and goes on with the frame (docs/architecture-notes.md). An
// out_of_range, so code that guards an index with that type sees it too.
class ConfigError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// "tool 4 is past CleanObjects (4 entries)"; `arrayName` empty reads "the end".
std::string IndexProblem(std::string_view what, long long index, std::string_view arrayName, std::size_t size);

// Entry `index` of a configured array. Past its end (or below 0) it throws a ConfigError naming the component and
// field (`where`, "SceneActivity.popups"), what the index is ("index", "grade", "tool") and, when the index comes
// from another field, the array it runs past:
//   ConfigAt(popups, grade, "SceneActivity.popups", "grade")
//   ConfigAt(CleanObjects, tool, "CleaningManager.cleaningOrder", "tool", "CleanObjects")
template <class Array>
decltype(auto) ConfigAt(Array& array, long long index, std::string_view where, std::string_view what = "index",
                        std::string_view arrayName = {}) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        throw ConfigError(std::string(where) + ": " + IndexProblem(what, index, arrayName, array.size()));
    }
    return array[static_cast<std::size_t>(index)];
}

// A configured text that must be a whole number: an optional sign and decimal digits within 32 bits, white space
// around them allowed ("3", " -2"; not "2a", "", "1.5", "0x10"); otherwise a ConfigError naming `where`. The one
// reading of numbers from texts: the core kit's WholeNumber reads through it too.
int ConfigInt(std::string_view text, std::string_view where);
// The same without throwing: false when `text` is not a whole number.
bool ParseConfigInt(std::string_view text, int& out);

} // namespace sudsy
