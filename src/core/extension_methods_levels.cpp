/*
 * Turns a digit string into level flags, overwrites all flags with one value, and tests whether an
 * object's name parses as a whole number.
 */
#include <stdexcept>

#include "core/extension_methods.h"
#include "core/whole_number.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// Characters other than '0' count as true, so "102" gives true, false, true; flags beyond the
// string keep their values.
std::vector<bool>& ExtensionMethods::CheckLevels(std::vector<bool>& obj, const std::string& str) {
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (i >= obj.size()) {
            throw std::out_of_range("CheckLevels: the level string \"" + str + "\" is longer than the array of " +
                                    std::to_string(obj.size()));
        }
        obj[i] = str[i] != '0';
    }
    return obj;
}

void ExtensionMethods::BoolControl(std::vector<bool>& obj, bool mode) { obj.assign(obj.size(), mode); }

bool ExtensionMethods::NameCheck(const GameObject* obj) {
    return obj && !obj->IsInert() && WholeNumber::Parse(obj->Name()).has_value();
}

} // namespace sudsy
