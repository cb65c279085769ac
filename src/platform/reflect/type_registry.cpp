/*
 * Stores component type descriptions and finds them by name or by C++ type. Both indexes lead to
 * the same entry: the name map owns it and the type map holds a plain pointer. Registration,
 * explicit or bare, goes through Store, which keeps the two in step.
 */
#include "platform/reflect/type_registry.h"

#include <algorithm>
#include <cxxabi.h>

namespace sudsy {

const FieldInfo* TypeInfoBase::Field(std::string_view fieldName) const {
    // The returned pointer refers into the vector, so adding fields later may invalidate it.
    for (const auto& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfoBase::Method(std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) {
            return &m;
        }
    }
    return nullptr;
}

bool TypeInfoBase::IsA(std::string_view typeName) const {
    // One flat search is enough, because inherit copies the base's own bases along with its name.
    return name == typeName || std::find(bases.begin(), bases.end(), typeName) != bases.end();
}

TypeRegistry& TypeRegistry::Global() {
    // Never deleted, so entries stay valid even while static objects are destroyed at exit.
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
}

void TypeRegistry::Store(std::unique_ptr<TypeInfoBase> info) {
    TypeInfoBase* raw = info.get();
    // Re-registering a type (a second register_<folder> call) replaces its entry but keeps the old one alive:
    // components made earlier point at it.
    auto old = m_byName.find(raw->name);
    // The old entry has to be erased, since emplace leaves an existing key alone.
    if (old != m_byName.end()) {
        m_retired.push_back(std::move(old->second));
        m_byName.erase(old);
    }
    m_byType[raw->type] = raw;
    m_byName.emplace(raw->name, std::move(info));
}

const TypeInfoBase& TypeRegistry::AddBare(const std::type_info& type,
                                          std::function<std::unique_ptr<Component>()> create) {
    auto info = std::make_unique<TypeInfoBase>();
    info->name = DemangledName(type);
    info->type = type;
    info->create = std::move(create);
    // Stays valid after the move: only the owning pointer changes hands, not the object.
    const TypeInfoBase& bare = *info;
    Store(std::move(info));
    return bare;
}

const TypeInfoBase* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfoBase* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfoBase*> TypeRegistry::All() const {
    std::vector<const TypeInfoBase*> all;
    // The map is ordered, so the list comes out sorted by name.
    for (const auto& [name, info] : m_byName) {
        all.push_back(info.get());
    }
    return all;
}

std::string TypeRegistry::DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle returns a malloc'd buffer that the caller frees; freeing null is harmless.
    std::free(demangled);
    const auto colon = name.rfind("::");
    // Drops the namespace: "sudsy::Button" becomes "Button".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ComponentTypeName(const std::type_info& type) {
    // Uses Find rather than Of, so asking for a name never adds an entry.
    if (const TypeInfoBase* info = TypeRegistry::Global().Find(std::type_index(type))) {
        return info->name;
    }
    return TypeRegistry::DemangledName(type);
}

} // namespace sudsy
