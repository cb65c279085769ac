#pragma once

#include <cstdint>

namespace sudsy {

// Generational id of a live scene object or component. Index 0 is never used, so a default handle is empty.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything a weak reference can point at. Identity is not copied: a copy gets a new handle.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectHandle Handle() const { return m_handle; }

    // The live object behind a handle, or nullptr once it has been destroyed (or for an empty handle).
    static Object* Resolve(ObjectHandle handle);
    static std::uint32_t LiveCount();

private:
    ObjectHandle m_handle;
};

} // namespace sudsy
