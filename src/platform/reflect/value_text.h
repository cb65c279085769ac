#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/scene/color.h"

namespace sudsy {

// A configured value as an author writes it in a scene file, for the component reference: numbers in their
// shortest form, strings quoted, vectors and colours as arrays, references and assets "none" or "set", events by
// their number of calls. Types it does not know read as "".
template <class T> std::string ValueText(const T& value);

namespace detail {

inline std::string NumberText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

template <class Range> std::string ListText(const Range& items) {
    std::string text = "[";
    bool first = true;
    using Item = typename Range::value_type;
    for (const auto& item : items) {
        text += first ? "" : ", ";
        // std::vector<bool> hands out proxies, not bools.
        if constexpr (std::is_same_v<Item, bool>) {
            text += ValueText(static_cast<bool>(item));
        } else {
            text += ValueText<Item>(item);
        }
        first = false;
    }
    return text + "]";
}

} // namespace detail

template <class T> std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::NumberText(static_cast<float>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "[" + detail::NumberText(value.r) + ", " + detail::NumberText(value.g) + ", " +
               detail::NumberText(value.b) + ", " + detail::NumberText(value.a) + "]";
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return "[" + detail::NumberText(value.x) + ", " + detail::NumberText(value.y) + "]";
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return "[" + detail::NumberText(value.x) + ", " + detail::NumberText(value.y) + ", " +
               detail::NumberText(value.z) + "]";
    } else if constexpr (requires { value.listenerCount(); }) {
        const int calls = value.listenerCount();
        return calls == 0 ? "no calls" : std::to_string(calls) + (calls == 1 ? " call" : " calls");
    } else if constexpr (requires { value.get() == nullptr; }) {
        return value.get() == nullptr ? "none" : "set";
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                             value.size();
                         }) {
        return value.size() == 0 ? "[]" : detail::ListText(value);
    } else {
        return "";
    }
}

} // namespace sudsy
