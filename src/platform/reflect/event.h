#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/value.h"
#include "platform/scene/ref.h"

namespace sudsy {

// One call of a configured event: a method of a component type on a target object, with an optional argument.
// The component "GameObject" stands for the object itself (its method SetActive(bool)).
struct EventBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value argument;
};

// A configured event: ordered bindings from scene data plus listeners added in code, all called in order
// within the same frame when it fires.
class Event {
public:
    void Invoke() { Invoke(Value{}); }
    // Bindings without an argument of their own receive the event's value (a slider's new value, say).
    void Invoke(const Value& value);
    // Bindings and code listeners together: "has at least one listener" is listenerCount() > 0.
    int listenerCount() const { return static_cast<int>(m_bindings.size() + m_listeners.size()); }

    void AddBinding(EventBinding binding) { m_bindings.push_back(std::move(binding)); }
    void AddListener(std::function<void(const Value&)> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    const std::vector<EventBinding>& Bindings() const { return m_bindings; }
    std::vector<EventBinding>& Bindings() { return m_bindings; }

    // Calls one binding as Invoke would; false (and a logged line) when it cannot be called.
    static bool Call(const EventBinding& binding, const Value& value);

private:
    std::vector<EventBinding> m_bindings;
    std::vector<std::function<void(const Value&)>> m_listeners;
};

} // namespace sudsy
