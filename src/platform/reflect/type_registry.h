#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/value.h"
#include "platform/reflect/value_text.h"
#include "platform/time/routine.h"

namespace sudsy {

class Component;
class ConfigCheck;
class GameObject;

struct FieldInfo {
    std::string name;
    // What the field means, for authors (`sudsy types --doc`).
    std::string doc;
    std::function<std::string()> typeName;
    // The field's value on a component as text ("0.5", "[]", "none"), for its default.
    std::function<std::string(const Component&)> valueText;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<void(Component&, const Component&, const CloneContext&)> copy;
    // A string field that names a scene: the validator checks the scene exists.
    bool namesScene = false;
};

struct MethodInfo {
    std::string name;
    std::string doc;
    ValueKind argument = ValueKind::None;
    // For component arguments, the component's type name.
    std::string argumentType;
    // Calls the method; throws what the method throws. Returns false (with a reason) when the argument does
    // not fit the method.
    std::function<bool(Component&, const Value&, std::string& why)> call;
    bool isRoutine = false;
    // The string argument names a scene: the validator checks the scene exists.
    bool namesScene = false;
};

// An object or tag a component looks up by name while it runs.
struct Lookup {
    enum class Kind { Object, Tag } kind = Kind::Object;
    std::string name;
    std::string doc;
    // Looked up in the component's own scene, so `sudsy validate` reports a scene file without it; otherwise it may
    // come from an earlier scene (a surviving object).
    bool inScene = true;
};

// Names a component gives its objects when it starts ("DragObjects-group-index"), for authors and scripts.
struct GivenName {
    std::string pattern;
    std::string doc;
};

// What the registry knows of one component type: how to create it, its configured fields, its methods.
class TypeInfoBase {
public:
    std::string name;
    // One or two sentences on what the component does, for authors.
    std::string summary;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Names of registered base types, so "Selectable" also finds a Button.
    std::vector<std::string> bases;
    // Checks a component read from a scene file once every object of the file exists (a joint's connected body,
    // a collider's outline); each problem it adds is a load error.
    std::function<void(const Component&, std::vector<std::string>& problems)> check;
    // Component types that must be on the object or one of its parents (a knocked hurdle needs its body).
    std::vector<std::string> needs;
    std::vector<GivenName> givenNames;
    std::vector<Lookup> lookups;
    // Checks a loaded component's configuration against what its code will index (`sudsy validate`); set from the
    // class's static validate(const T&, ConfigCheck&) when it has one.
    std::function<void(const Component&, ConfigCheck&)> validate;

    const FieldInfo* Field(std::string_view fieldName) const;
    const MethodInfo* Method(std::string_view methodName) const;
    bool IsA(std::string_view typeName) const;
};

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
        requires std::is_base_of_v<C, T>
    TypeInfo& field(std::string fieldName, M C::*member) {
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
        requires std::is_base_of_v<C, T>
    TypeInfo& field(std::string fieldName, M C::*member, D&&) {
        return field(std::move(fieldName), member);
    }

    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeInfo& method(std::string methodName, R (C::*fn)()) {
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
        requires std::is_base_of_v<C, T>
    TypeInfo& method(std::string methodName, R (C::*fn)(A)) {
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

// Every component type the game and the runtime know, by name. Registration is explicit: each folder's
// register_<folder>() adds its classes; a class lists its fields and methods in its static describe().
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T> TypeInfo<T>& add(std::string name) {
        auto info = std::make_unique<TypeInfo<T>>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (requires(TypeInfo<T>& t) { T::describe(t); }) {
            T::describe(*info);
        }
        if constexpr (requires(const T& c, ConfigCheck& check) { T::validate(c, check); }) {
            info->validate = [](const Component& c, ConfigCheck& check) {
                T::validate(static_cast<const T&>(c), check);
            };
        }
        TypeInfo<T>& ref = *info;
        Store(std::move(info));
        return ref;
    }

    // Copies the fields, methods and base names of an already registered base type into a derived one.
    template <class T, class B> void inherit(TypeInfo<T>& derived) {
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

    const TypeInfoBase* Find(std::string_view name) const;
    const TypeInfoBase* Find(std::type_index type) const;
    // The registered type, or a bare entry (no fields, no methods) made on first use for unregistered ones.
    template <class T> const TypeInfoBase& Of() {
        if (const TypeInfoBase* info = Find(typeid(T))) {
            return *info;
        }
        return add<T>(DemangledName(typeid(T)));
    }
    std::vector<const TypeInfoBase*> All() const;
    static std::string DemangledName(const std::type_info& type);

private:
    void Store(std::unique_ptr<TypeInfoBase> info);
    std::map<std::string, std::unique_ptr<TypeInfoBase>, std::less<>> m_byName;
    std::map<std::type_index, TypeInfoBase*> m_byType;
    std::vector<std::unique_ptr<TypeInfoBase>> m_retired;
};

} // namespace sudsy

#include "platform/reflect/type_registry_impl.h"
