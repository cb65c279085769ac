/*
 * Adds components to a scene object by type and finds them by type on the object, down its subtree
 * or up its parent chain. Lookups go through dynamic_cast, so asking for a base class also finds
 * derived components, in the order of the component list. The pointers handed out stay owned by
 * the object.
 */
#pragma once

// Template bodies of game_object.h.
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    const TypeInfoBase& type = TypeRegistry::Global().Of<T>();
    auto component = std::make_unique<T>();
    // Taken before the move below empties `component`.
    T* raw = component.get();
    AttachComponent(std::move(component), type);
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* c = dynamic_cast<T*>(component.get())) {
            found.push_back(c);
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The recursion repeats this test at each level, so an inactive object hides its whole
    // subtree.
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    // Depth first: a match deep under the first child wins over one on the second child.
    for (Transform* child : m_transform.Children()) {
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (Transform* child : m_transform.Children()) {
        for (T* c : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(c);
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and, unlike the downward searches, ignores whether objects are
    // active.
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
        if (T* found = t->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace sudsy
