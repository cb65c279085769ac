#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/value.h"

namespace sudsy {

using Json = nlohmann::json;

class CloneContext;
class Component;
class ConfigCheck;
class LoadContext;

// What game code needs of the component types at run time: finding a type, its fields and methods by name, and
// calling them. Registering a type (its describe function and register_<folder>) takes
// platform/reflect/type_registry.h, which brings the scene-file readers with it.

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

// The builder a class's static describe(TypeInfo<T>&) fills (platform/reflect/type_registry.h).
template <class T> class TypeInfo;

// Every component type the game and the runtime know, by name. Registration is explicit: each folder's
// register_<folder>() adds its classes; a class lists its fields and methods in its static describe().
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers T under `name`, filled by T::describe (defined in type_registry.h).
    template <class T> TypeInfo<T>& add(std::string name);
    // Copies the fields, methods and base names of an already registered base type into a derived one.
    template <class T, class B> void inherit(TypeInfo<T>& derived);

    const TypeInfoBase* Find(std::string_view name) const;
    const TypeInfoBase* Find(std::type_index type) const;
    // The registered type, or a bare entry (its class name, no fields, no methods) made on first use for a type
    // nobody registered: a type's describe counts once it is registered.
    template <class T> const TypeInfoBase& Of() {
        if (const TypeInfoBase* info = Find(typeid(T))) {
            return *info;
        }
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (std::is_default_constructible_v<T>) {
            create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return AddBare(typeid(T), std::move(create));
    }
    std::vector<const TypeInfoBase*> All() const;
    static std::string DemangledName(const std::type_info& type);

private:
    void Store(std::unique_ptr<TypeInfoBase> info);
    const TypeInfoBase& AddBare(const std::type_info& type, std::function<std::unique_ptr<Component>()> create);
    std::map<std::string, std::unique_ptr<TypeInfoBase>, std::less<>> m_byName;
    std::map<std::type_index, TypeInfoBase*> m_byType;
    std::vector<std::unique_ptr<TypeInfoBase>> m_retired;
};

// The registered name of a component type, for messages ("AudioManager").
std::string ComponentTypeName(const std::type_info& type);

} // namespace sudsy
