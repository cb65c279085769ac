/*
 * Turns a Value into words for messages: KindName gives the name of a kind, and Describe gives the
 * text of the argument itself. Describe goes through std::visit, so each alternative of Value
 * needs a call operator in Visitor that accepts it.
 */
#include "platform/reflect/value.h"

#include <sstream>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None:
        return "nothing";
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::Bool:
        return "bool";
    case ValueKind::String:
        return "string";
    case ValueKind::Object:
        return "object";
    case ValueKind::Component:
        return "component";
    }
    // Reached by a number outside the enumerators, such as the one KindOf makes from a valueless
    // variant.
    return "?";
}

std::string Describe(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "no argument"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // A stream writes 0.5 as 0.5, where std::to_string would give 0.500000. It keeps six
            // significant digits, so 1234567 reads 1.23457e+06.
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<GameObject>& o) const {
            return o.get() ? "#" + o.get()->Name() : std::string("an empty object");
        }
        std::string operator()(const Ref<Component>& c) const {
            return c.get() ? c.get()->Type().name + " of #" + c.get()->GetGameObject().Name()
                           : std::string("an empty component");
        }
    };
    return std::visit(Visitor{}, value);
}

} // namespace sudsy
