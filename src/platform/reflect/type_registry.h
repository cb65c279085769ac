#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/type_lookup.h"
#include "platform/reflect/value.h"
#include "platform/reflect/value_text.h"
#include "platform/time/routine.h"

// The describe-time builder: what a class's static describe(TypeInfo<T>&) and the register_<folder> functions use to
// list a component type's fields and methods. Include it only in the .cpp files that hold them; the rest of the game
// finds types through platform/reflect/type_lookup.h.

namespace sudsy {

class Component;
class ConfigCheck;
class GameObject;

namespace detail {

template <class A> using Arg = std::remove_cvref_t<A>;

template <class A> constexpr ValueKind KindFor() {
    using T = Arg<A>;
    if constexpr (std::is_same_v<T, bool>) {
        return ValueKind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return ValueKind::Int;
    } else if constexpr (std::is_floating_point_v<T>) {
        return ValueKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ValueKind::String;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        return ValueKind::Object;
    } else {
        static_assert(std::is_pointer_v<T>, "methods take int, float, bool, string, GameObject* or a component");
        return ValueKind::Component;
    }
}

// Converts a configured argument to what the method takes; nullopt when it does not fit.
template <class A> std::optional<Arg<A>> Convert(const Value& value);

} // namespace detail

template <class T> class TypeInfo : public TypeInfoBase {
public:
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeInfo& field(std::string fieldName, M C::*member) {
        FieldInfo info;
        info.name = std::move(fieldName);
        info.typeName = [] { return FieldCodec<M>::Name(); };
        info.valueText = [member](const Component& c) { return ValueText(static_cast<const T&>(c).*member); };
        info.load = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<T&>(c).*member, j, ctx);
        };
        info.copy = [member](Component& dst, const Component& src, const CloneContext& clone) {
            FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, clone);
        };
        ReplaceOrAdd(fields, std::move(info));
        m_lastWasMethod = false;
        return *this;
    }

    // The default is the constructor's value; the argument documents it next to the registration.
    template <class M, class C, class D>
    requires std::is_base_of_v<C, T> TypeInfo& field(std::string fieldName, M C::*member, D&&) {
        return field(std::move(fieldName), member);
    }

    template <class R, class C>
    requires std::is_base_of_v<C, T> TypeInfo& method(std::string methodName, R (C::*fn)()) {
        MethodInfo info;
        info.name = std::move(methodName);
        info.isRoutine = std::is_same_v<R, Routine>;
        info.call = [fn, name = info.name](Component& c, const Value&, std::string&) {
            Finish<R>(c, name, [&] { return (static_cast<T&>(c).*fn)(); });
            return true;
        };
        ReplaceOrAdd(methods, std::move(info));
        m_lastWasMethod = true;
        return *this;
    }

    template <class R, class C, class A>
    requires std::is_base_of_v<C, T> TypeInfo& method(std::string methodName, R (C::*fn)(A)) {
        MethodInfo info;
        info.name = std::move(methodName);
        info.argument = detail::KindFor<A>();
        if constexpr (detail::KindFor<A>() == ValueKind::Component) {
            info.argumentType = ComponentTypeName(typeid(std::remove_pointer_t<detail::Arg<A>>));
        }
        info.isRoutine = std::is_same_v<R, Routine>;
        info.call = [fn, name = info.name](Component& c, const Value& v, std::string& why) {
            auto arg = detail::Convert<A>(v);
            if (!arg) {
                why = "cannot pass " + Describe(v) + " to " + name;
                return false;
            }
            Finish<R>(c, name, [&] { return (static_cast<T&>(c).*fn)(*arg); });
            return true;
        };
        ReplaceOrAdd(methods, std::move(info));
        m_lastWasMethod = true;
        return *this;
    }

    // A component of type `typeName` must be on the object or a parent (checked when a scene file is read).
    TypeInfo& needs(std::string typeName) {
        TypeInfoBase::needs.push_back(std::move(typeName));
        return *this;
    }

    // Marks the field or method registered last as taking a scene name.
    TypeInfo& namesScene() {
        if (m_lastWasMethod && !methods.empty()) {
            methods.back().namesScene = true;
        } else if (!fields.empty()) {
            fields.back().namesScene = true;
        }
        return *this;
    }

    // What the field or method registered last means, for authors.
    TypeInfo& doc(std::string text) {
        if (m_lastWasMethod && !methods.empty()) {
            methods.back().doc = std::move(text);
        } else if (!fields.empty()) {
            fields.back().doc = std::move(text);
        }
        return *this;
    }

    // What the component does, in a sentence or two.
    TypeInfo& about(std::string text) {
        summary = std::move(text);
        return *this;
    }

    // A name the component gives its objects when it starts.
    TypeInfo& givesNames(std::string pattern, std::string meaning) {
        givenNames.push_back({std::move(pattern), std::move(meaning)});
        return *this;
    }

    // An object the component finds by name; `inScene` false when it may survive from an earlier scene.
    TypeInfo& findsObject(std::string objectName, std::string meaning, bool inScene = true) {
        lookups.push_back({Lookup::Kind::Object, std::move(objectName), std::move(meaning), inScene});
        return *this;
    }

    // A tag the component finds objects by.
    TypeInfo& findsTag(std::string tag, std::string meaning, bool inScene = true) {
        lookups.push_back({Lookup::Kind::Tag, std::move(tag), std::move(meaning), inScene});
        return *this;
    }

private:
    bool m_lastWasMethod = false;
    // Routine methods start as routines of the component, under the method's name.
    template <class R, class F> static void Finish(Component& c, const std::string& name, F&& call);

    template <class Info> static void ReplaceOrAdd(std::vector<Info>& list, Info info) {
        for (auto& existing : list) {
            if (existing.name == info.name) {
                existing = std::move(info);
                return;
            }
        }
        list.push_back(std::move(info));
    }
};

template <class T> TypeInfo<T>& TypeRegistry::add(std::string name) {
    auto info = std::make_unique<TypeInfo<T>>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (requires(TypeInfo<T> & t) { T::describe(t); }) {
        T::describe(*info);
    }
    if constexpr (requires(const T& c, ConfigCheck& check) { T::validate(c, check); }) {
        info->validate = [](const Component& c, ConfigCheck& check) { T::validate(static_cast<const T&>(c), check); };
    }
    TypeInfo<T>& ref = *info;
    Store(std::move(info));
    return ref;
}

template <class T, class B> void TypeRegistry::inherit(TypeInfo<T>& derived) {
    const TypeInfoBase& base = Of<B>();
    for (const auto& f : base.fields) {
        if (!derived.Field(f.name)) {
            derived.fields.push_back(f);
        }
    }
    for (const auto& m : base.methods) {
        if (!derived.Method(m.name)) {
            derived.methods.push_back(m);
        }
    }
    if (!derived.validate) {
        derived.validate = base.validate;
    }
    derived.lookups.insert(derived.lookups.end(), base.lookups.begin(), base.lookups.end());
    derived.givenNames.insert(derived.givenNames.end(), base.givenNames.begin(), base.givenNames.end());
    derived.bases.push_back(base.name);
    derived.bases.insert(derived.bases.end(), base.bases.begin(), base.bases.end());
}

} // namespace sudsy

#include "platform/reflect/type_registry_impl.h"
