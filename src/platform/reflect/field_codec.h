/*
 * Turns JSON scene data into typed component fields, one FieldCodec specialisation per field type,
 * picked at compile time. TypeInfo::field wraps a codec's Load and Copy in the functions stored in
 * a FieldInfo, so reading and cloning need no knowledge of the member's type. The Load bodies here
 * check the JSON's kind first and report a mismatch through LoadContext, returning with the field
 * untouched. Component references are the two-stage case: they are queued with Defer and filled in
 * when RunDeferred runs, so the component must stay where it is until then.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/reflect/load_context.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/color.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Component;
class Event;

std::string JsonKind(const Json& value);
// Whether a JSON number converts to an int or a float without leaving its range (JSON holds 64-bit integers and
// doubles up to 1.8e308).
bool FitsInt(const Json& number);
bool FitsFloat(const Json& number);
// Finds the component a {"object": "#id", "component": "Name"} (or "#id") reference names.
Component* ResolveComponentRef(const Json& value, const std::type_info& wanted, LoadContext& ctx);
bool IsComponentRefShape(const Json& value);

// How a field type is read from scene data, named for authors and copied when an object is cloned.
// Specialise it for new field types (the render layer adds sprites, the audio layer clips). The codecs of the
// layers' own types live beside them: a describe function registering such a field includes its codec header.
template <class T, class Enable = void> struct FieldCodec {
    // The condition depends on T, so it fails only when this primary template is instantiated,
    // that is, when a field's type matches no specialisation visible at that point.
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type: include its codec header in the describe "
                                  "function's file (platform/render/sprite_codec.h for sprites, "
                                  "platform/audio/audio_clip_codec.h for clips, platform/physics/physics_codecs.h, "
                                  "platform/anim/animator_controller_codec.h, platform/anim/particle_codecs.h)");
};

// For field types that hold no references to scene objects: the clone context is ignored and plain
// assignment is enough. A type that refers to objects needs its own Copy, or clones would keep
// pointing into the original tree.
template <class T> struct PlainCopy {
    static void Copy(T& dst, const T& src, const CloneContext&) { dst = src; }
};

template <> struct FieldCodec<int> : PlainCopy<int> {
    static std::string Name() { return "int"; }
    static void Load(int& out, const Json& j, LoadContext& ctx) {
        // A number written as 2.0 is parsed as floating point, so it is refused here although its
        // value is whole.
        if (!j.is_number_integer()) {
            ctx.Error("expected an int, got " + JsonKind(j));
            return;
        }
        // Must come before get<int>(), which converts with an unchecked cast: 3000000000 would
        // silently become another number instead of an error.
        if (!FitsInt(j)) {
            ctx.Error("the number " + j.dump() + " is outside the range of an int");
            return;
        }
        out = j.get<int>();
    }
};

template <> struct FieldCodec<float> : PlainCopy<float> {
    static std::string Name() { return "float"; }
    static void Load(float& out, const Json& j, LoadContext& ctx) {
        // Integers are accepted too, so 2 reads as 2.0f.
        if (!j.is_number()) {
            ctx.Error("expected a number, got " + JsonKind(j));
            return;
        }
        // A double such as 1e39 is valid JSON but lies above the largest float, about 3.4e38.
        if (!FitsFloat(j)) {
            ctx.Error("the number " + j.dump() + " is outside the range of a float");
            return;
        }
        out = j.get<float>();
    }
};

template <> struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string Name() { return "bool"; }
    static void Load(bool& out, const Json& j, LoadContext& ctx) {
        // The numbers 0 and 1 are not taken as flags.
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, got " + JsonKind(j));
            return;
        }
        out = j.get<bool>();
    }
};

template <> struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string Name() { return "string"; }
    static void Load(std::string& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, got " + JsonKind(j));
            return;
        }
        out = j.get<std::string>();
    }
};

// Fixed-size float vectors: [x, y] or [x, y, z] (a missing z reads as 0).
template <int N> struct VectorCodec : PlainCopy<glm::vec<N, float>> {
    static std::string Name() { return "vector" + std::to_string(N); }
    static void Load(glm::vec<N, float>& out, const Json& j, LoadContext& ctx) {
        // Only the three-element form has an optional last number: [1, 2] loads into a vec3 as (1,
        // 2, 0), while a vec2 needs exactly two.
        const int minimum = N == 3 ? 2 : N;
        if (!j.is_array() || static_cast<int>(j.size()) < minimum || static_cast<int>(j.size()) > N) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + JsonKind(j));
            return;
        }
        // Filled locally and assigned at the end, so an error at a later element can't leave the
        // field half updated. Starting from zero is what supplies the missing z.
        glm::vec<N, float> v(0.0f);
        for (int i = 0; i < static_cast<int>(j.size()); ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) {
                ctx.Error("expected numbers in the array, got " + JsonKind(j[static_cast<size_t>(i)]));
                return;
            }
            if (!FitsFloat(j[static_cast<size_t>(i)])) {
                ctx.Error("the number " + j[static_cast<size_t>(i)].dump() + " is outside the range of a float");
                return;
            }
            v[i] = j[static_cast<size_t>(i)].get<float>();
        }
        out = v;
    }
};
template <> struct FieldCodec<glm::vec2> : VectorCodec<2> {};
template <> struct FieldCodec<glm::vec3> : VectorCodec<3> {};

template <> struct FieldCodec<Color> : PlainCopy<Color> {
    static std::string Name() { return "colour"; }
    static void Load(Color& out, const Json& j, LoadContext& ctx);
};

template <> struct FieldCodec<Ref<GameObject>> {
    static std::string Name() { return "object"; }
    static void Load(Ref<GameObject>& out, const Json& j, LoadContext& ctx);
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneContext& clone);
};

// Covers Component itself as well as classes derived from it, since is_base_of holds for a class
// and itself. Ref<GameObject> has its own full specialisation above.
template <class C> struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    // Looked up on each call, so it gives the registered name once the type is registered and the
    // bare class name before that.
    static std::string Name() { return ComponentTypeName(typeid(C)); }
    static void Load(Ref<C>& out, const Json& j, LoadContext& ctx) {
        // Null is a valid "no reference" and is settled at once, without a fixup.
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        // The shape can be judged from the JSON alone, so it is checked now; whether the target
        // exists has to wait for the fixup.
        if (!IsComponentRefShape(j)) {
            ctx.Error("expected a component reference {\"object\": \"#id\", \"component\": \"" + Name() + "\"}, got " +
                      JsonKind(j));
            return;
        }
        // The JSON is captured by value because the fixup may outlive it, but the field is
        // captured by reference. The field's address must therefore stay valid until RunDeferred:
        // a list holding it must not be resized in between.
        ctx.Defer([&out, j](LoadContext& c) {
            Component* found = ResolveComponentRef(j, typeid(C), c);
            out = Ref<C>(dynamic_cast<C*>(found));
            // Distinguishes a component of the wrong type, where the cast gave null, from nothing
            // having been found. The field ends up null in both cases, and only the first is
            // reported here.
            if (found && !out.get()) {
                c.Error("the component referenced is not a " + Name());
            }
        });
    }
    // A reference to something inside the cloned tree moves to its copy; one to something outside
    // keeps the original target.
    static void Copy(Ref<C>& dst, const Ref<C>& src, const CloneContext& clone) { dst = clone.Remap(src.get()); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static std::string Name() { return FieldCodec<T>::Name() + "[]"; }
    static void Load(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array of " + FieldCodec<T>::Name() + ", got " + JsonKind(j));
            return;
        }
        // Clearing first makes resize create fresh elements, so an entry that fails to load holds
        // a default rather than a value from the previous contents. The full size is set before
        // any element loads, because reference elements hand their address to a fixup.
        out.clear();
        out.resize(j.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Gives errors an index, as in "targets[1]", and lists within lists build on it:
            // "points[2][0]". Defer copies this text, so late errors name the right element too.
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Load(out[i], j[i], ctx);
        }
        // Without this, later errors would carry the last element's index.
        ctx.field = field;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& clone) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            // Goes element by element through the codec so that references inside the list are
            // remapped, which assigning the whole vector would not do.
            FieldCodec<T>::Copy(dst[i], src[i], clone);
        }
    }
};

// std::vector<bool> has no addressable elements; flag arrays are read whole.
template <> struct FieldCodec<std::vector<bool>> : PlainCopy<std::vector<bool>> {
    static std::string Name() { return "bool[]"; }
    static void Load(std::vector<bool>& out, const Json& j, LoadContext& ctx);
};

// Scene data: [{"target": "#id", "component": "SceneActivity", "method": "GotoActivity", "arg": 2}, ...].
// "arg" is a number, true/false, a string, {"object": "#id"} or {"object": "#id", "component": "Type"}.
template <> struct FieldCodec<Event> {
    static std::string Name() { return "event"; }
    static void Load(Event& out, const Json& j, LoadContext& ctx);
    static void Copy(Event& dst, const Event& src, const CloneContext& clone);
};

// Enumerations are written as their number.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static std::string Name() { return "int"; }
    static void Load(E& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.Error("expected an int, got " + JsonKind(j));
            return;
        }
        out = static_cast<E>(j.get<int>());
    }
};

} // namespace sudsy
