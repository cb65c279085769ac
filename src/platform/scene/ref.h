#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/object.h"

namespace sudsy {

class GameObject;

namespace detail {
// Logs (once per type) that an empty or destroyed reference was used.
void ReportEmptyRef(const std::type_info& type);
GameObject* InertGameObject();

// A detached stand-in that absorbs calls made through an empty reference, so such a call is a logged no-op.
template <class T> T* Inert() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return InertGameObject();
    } else {
        static T* inert = new T();
        return inert;
    }
}
} // namespace detail

// Weak reference to a scene object or a component. Once the target is destroyed it reads as empty, exactly like
// an unset reference. `get()` returns nullptr then; `->` logs once and acts on an inert stand-in instead.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (T* target = get()) {
            return target;
        }
        detail::ReportEmptyRef(typeid(T));
        return detail::Inert<T>();
    }
    T& operator*() const { return *operator->(); }

    ObjectHandle Handle() const { return m_handle; }
    // Both point at the same live target, or both are empty.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    ObjectHandle m_handle;
};

template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) { return Ref<T>(dynamic_cast<T*>(ref.get())); }

} // namespace sudsy
