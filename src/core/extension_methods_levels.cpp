#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "core/extension_methods.h"
#include "platform/scene/game_object.h"

namespace sudsy {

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
    if (!obj || obj->IsInert()) {
        return false;
    }
    const std::string& name = obj->Name();
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(name[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(name[end - 1]))) {
        --end;
    }
    if (begin < end && name[begin] == '+') {
        ++begin;
        if (begin < end && name[begin] == '-') {
            return false;
        }
    }
    if (begin == end) {
        return false;
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + begin, name.data() + end, value);
    return ec == std::errc() && ptr == name.data() + end;
}

} // namespace sudsy
