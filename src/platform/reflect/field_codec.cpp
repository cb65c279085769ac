/*
 * Converts JSON into field values and words the errors for JSON that does not fit. Colours and
 * bool arrays are read at once, while object references are only noted and resolved in a deferred
 * step through the LoadContext. Bad input is reported to that context rather than thrown, and
 * loading goes on. The range tests, JsonKind and the component reference helpers also serve the
 * loading of event arguments.
 */
#include "platform/reflect/field_codec.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// Unsigned numbers are tested first because is_number_integer is true for them too:
// 18446744073709551615 read as a signed 64-bit value would become -1 and pass. A float is refused
// even when whole, such as 3.0.
bool FitsInt(const Json& number) {
    if (number.is_number_unsigned()) {
        return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (number.is_number_integer()) {
        const std::int64_t value = number.get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    return false;
}

// Integers pass without a range test, since even the largest 64-bit one, about 1.8e19, lies far
// below the float maximum of about 3.4e38. A double such as 1e39 is refused.
bool FitsFloat(const Json& number) {
    if (!number.is_number_float()) {
        return number.is_number();
    }
    const double value = number.get<double>();
    return std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string JsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::string:
        return "the string " + value.dump();
    case Json::value_t::array:
        return "an array of " + std::to_string(value.size());
    case Json::value_t::object:
        return "an object";
    default:
        return "an unexpected value";
    }
}

void FieldCodec<Color>::Load(Color& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        ctx.Error("expected a colour [r, g, b, a] in 0..1, got " + JsonKind(j));
        return;
    }
    // Alpha defaults to 1, so [0.5, 0, 0] gives {0.5, 0, 0, 1}. Reading into a local array leaves
    // `out` unchanged when a later component is bad.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || j[i].get<float>() < 0.0f || j[i].get<float>() > 1.0f) {
            ctx.Error("colour components are numbers in 0..1, got " + JsonKind(j[i]));
            return;
        }
        c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<std::vector<bool>>::Load(std::vector<bool>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array of bool, got " + JsonKind(j));
        return;
    }
    out.clear();
    for (const auto& item : j) {
        // Numbers do not count as booleans: [true, 1, false] stops at the 1 with an error, and
        // `out` then holds just the first true.
        if (!item.is_boolean()) {
            ctx.Error("expected true or false in the array, got " + JsonKind(item));
            return;
        }
        out.push_back(item.get<bool>());
    }
}

void FieldCodec<Ref<GameObject>>::Load(Ref<GameObject>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected an object reference \"#id\", got " + JsonKind(j));
        return;
    }
    const std::string reference = j.get<std::string>();
    // `out` keeps its former value until this step runs, and must not move before then.
    ctx.Defer([&out, reference](LoadContext& c) { out = c.ResolveId(reference); });
}

void FieldCodec<Ref<GameObject>>::Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneContext& clone) {
    dst = clone.Remap(src.get());
}

// Accepts "#id" or an object with a string "object" and optionally a string "component". The size
// test refuses extra keys: {"object": "#a", "x": 1} has two keys where one is expected.
// ResolveComponentRef reads its value unchecked and relies on this shape.
bool IsComponentRefShape(const Json& value) {
    if (value.is_string()) {
        return true;
    }
    return value.is_object() && value.contains("object") && value["object"].is_string() &&
           (!value.contains("component") || value["component"].is_string()) &&
           value.size() == (value.contains("component") ? 2u : 1u);
}

Component* ResolveComponentRef(const Json& value, const std::type_info& wanted, LoadContext& ctx) {
    const std::string reference = value.is_string() ? value.get<std::string>() : value["object"].get<std::string>();
    GameObject* object = ctx.ResolveId(reference);
    if (!object) {
        return nullptr;
    }
    const std::string wantedName = ComponentTypeName(wanted);
    const std::string named =
        value.is_object() && value.contains("component") ? value["component"].get<std::string>() : wantedName;
    if (!TypeRegistry::Global().Find(named)) {
        ctx.Error("unknown component type '" + named + "'");
        return nullptr;
    }
    // IsA also accepts types derived from the named one; when several components match, the first
    // in the object's order is taken.
    for (const auto& component : object->Components()) {
        if (component->Type().IsA(named)) {
            return component.get();
        }
    }
    ctx.Error("object " + reference + " ('" + object->Path() + "') has no " + named);
    return nullptr;
}

} // namespace sudsy
