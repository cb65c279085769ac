/*
 * Carries a configured call from its stored value to the component method. Convert turns the Value
 * into the parameter type, and an empty optional makes the wrapper built by TypeInfo::method
 * refuse the call with a reason. Finish then runs the method or starts it as a coroutine.
 */
#pragma once

// Template bodies of type_registry.h that need complete scene types.
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace detail {

template <class A> std::optional<Arg<A>> Convert(const Value& value) {
    using T = Arg<A>;
    // Tested before the integer branch because bool is also an integral type; there, 2 would not
    // go through the non-zero test.
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&value)) {
            return *b;
        }
        if (auto* i = std::get_if<int>(&value)) {
            return *i != 0;
        }
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if (auto* i = std::get_if<int>(&value)) {
            return static_cast<T>(*i);
        }
        if (auto* f = std::get_if<float>(&value)) {
            // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
            return static_cast<T>(static_cast<int>(*f));
        }
        if (auto* b = std::get_if<bool>(&value)) {
            return static_cast<T>(*b ? 1 : 0);
        }
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto* f = std::get_if<float>(&value)) {
            return static_cast<T>(*f);
        }
        if (auto* i = std::get_if<int>(&value)) {
            return static_cast<T>(*i);
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&value)) {
            return *s;
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        if (auto* o = std::get_if<Ref<GameObject>>(&value)) {
            return o->get();
        }
        if (auto* c = std::get_if<Ref<Component>>(&value)) {
            // A component stands for the object it sits on. A null here is still an engaged
            // optional, so the method is called with a null pointer, unlike nullopt, which stops
            // the call.
            return c->get() ? &c->get()->GetGameObject() : nullptr;
        }
        if (std::holds_alternative<std::monostate>(value)) {
            // An absent argument is passed as null; the cast makes the optional hold a null
            // pointer.
            return static_cast<GameObject*>(nullptr);
        }
        return std::nullopt;
    } else {
        using C = std::remove_pointer_t<T>;
        if (auto* c = std::get_if<Ref<Component>>(&value)) {
            return dynamic_cast<C*>(c->get());
        }
        if (auto* o = std::get_if<Ref<GameObject>>(&value)) {
            // Given an object, picks its component of the wanted type.
            return o->get() ? o->get()->template GetComponent<C>() : nullptr;
        }
        if (std::holds_alternative<std::monostate>(value)) {
            return static_cast<C*>(nullptr);
        }
        return std::nullopt;
    }
}

} // namespace detail

template <class T>
template <class R, class F>
void TypeInfo<T>::Finish(Component& c, const std::string& name, F&& call) {
    // Calling a routine method only yields the Routine, which must be handed to the component to
    // run. Other return values are dropped.
    if constexpr (std::is_same_v<R, Routine>) {
        c.StartCoroutineNamed(call(), name);
    } else {
        call();
    }
}

} // namespace sudsy
