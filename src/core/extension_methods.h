#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

class GameObject;

// Static helpers on scene objects that every activity uses. They keep no state.
// A missing object or component is a caller error: the call has no effect (logged at debug level).
class ExtensionMethods {
public:
    // --- level strings and flag arrays ---

    // obj[i] = (character i of str is not '0') for every character of str; entries beyond keep their values.
    // A string longer than the array fills the array to its end, then throws std::out_of_range.
    static std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str);
    static void BoolControl(std::vector<bool>& obj, bool mode);
    // True when the object's name reads as a 32-bit signed decimal integer (white space around allowed).
    static bool NameCheck(const GameObject* obj);

    // --- tween wrappers ---
};

} // namespace sudsy
