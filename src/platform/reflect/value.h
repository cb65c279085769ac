#pragma once

#include <string>
#include <variant>

#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Component;

// The one argument a method called by name may take: from a configured event, a scheduled call or a
// tween callback. monostate means "no argument".
using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, Ref<Component>>;

enum class ValueKind { None, Int, Float, Bool, String, Object, Component };

inline ValueKind KindOf(const Value& value) { return static_cast<ValueKind>(value.index()); }
const char* KindName(ValueKind kind);
// A short text for messages: 3, 0.5, true, "text", #Name.
std::string Describe(const Value& value);

} // namespace sudsy
