/*
 * Implements the scene graph node: its activation, its components and its messages by name.
 * Activity and scene persistence are not cached but worked out by walking up the parent
 * transforms. Changes that the rest of the scene must know about are made here first and then
 * reported to the world. An object without a world is the inert one, which accepts calls but
 * reports nothing.
 */
#include "platform/scene/game_object.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace sudsy {

GameObject::GameObject(World* world, std::string name) : m_world(world), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    World* world = World::Current();
    if (!world) {
        Log::Error("GameObject::Create('" + name + "') without a running world");
        // The inert object instead of null lets the caller go on using the result.
        return detail::InertGameObject();
    }
    return world->CreateObject(name);
}

bool GameObject::ActiveInHierarchy() const {
    // A staged object counts as inactive whatever its own and its parents' flags say.
    if (m_staged || !m_world) {
        return false;
    }
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
        if (!t->GetGameObject().m_activeSelf) {
            return false;
        }
    }
    return true;
}

// Only the root's flag counts: a persistent mark on a child has no effect while it has a parent.
bool GameObject::SurvivesSceneLoads() const {
    const Transform* root = &m_transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return root->GetGameObject().m_persistent;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || IsInert()) {
        return;
    }
    // Has to be read before the flag changes, so that the world can tell a real change from none.
    // Under an inactive parent, for example, it is false both before and after.
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    m_world->HierarchyActivationChanged(*this, wasActive);
}

Component* GameObject::AddComponent(const TypeInfoBase& type) {
    if (!type.create) {
        Log::Error("AddComponent: type '" + type.name + "' cannot be created by name");
        return nullptr;
    }
    auto component = type.create();
    Component* raw = component.get();
    AttachComponent(std::move(component), type);
    return raw;
}

// The type is kept by address, so it must outlive the component.
void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type) {
    if (IsInert()) {
        // Kept alive (and never called) so the caller's pointer stays valid; the inert object owns it.
        component->m_owner = this;
        component->m_type = &type;
        m_components.push_back(std::move(component));
        return;
    }
    component->m_owner = this;
    component->m_type = &type;
    Component& raw = *component;
    m_components.push_back(std::move(component));
    // Called last, when the component is in the list and has its owner and type, so the world sees
    // it complete.
    m_world->ComponentAdded(raw);
}

// Components are tried in the order they were attached, so the earliest match wins.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : m_components) {
        if (component->Type().IsA(typeName)) {
            return component.get();
        }
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const Value& argument) {
    // Copy the handles first: a method may add or destroy components.
    std::vector<Ref<Component>> targets;
    for (const auto& component : m_components) {
        targets.emplace_back(component.get());
    }
    for (const auto& ref : targets) {
        Component* component = ref.get();
        // The handle is empty if an earlier target's method got this component destroyed; one
        // merely marked for destruction is skipped as well. Inactive objects and disabled
        // components do receive the message.
        if (!component || component->m_destroying) {
            continue;
        }
        const MethodInfo* info = component->Type().Method(method);
        if (!info) {
            continue;
        }
        std::string why;
        if (!info->call(*component, argument, why)) {
            Log::Error("SendMessage " + std::string(method) + " to '" + Path() + "': " + why);
        }
    }
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    return world ? world->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

std::string GameObject::Path() const {
    std::string path = m_name;
    // Parents are put in front one at a time: Button, then Panel/Button, then Canvas/Panel/Button.
    for (const Transform* t = m_transform.Parent(); t; t = t->Parent()) {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

} // namespace sudsy
