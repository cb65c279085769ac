#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/value.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace sudsy {

class Component;
class World;
class TypeInfoBase;

// A node of the scene graph: name, optional tag, active flag, transform and components.
// Created through World (or GameObject::Create), owned by it; use Ref<GameObject> to keep one across frames.
class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // The physics layer, 0..31 (0 "Default", 2 "Ignore Raycast"): ray casts filter by a mask of layers.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer < 0 || layer > 31 ? 0 : layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    // Its root is marked to survive scene loads (DontDestroyOnLoad).
    bool SurvivesSceneLoads() const;
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    World& GetWorld() const { return *m_world; }
    // True for the detached stand-in that empty references act on.
    bool IsInert() const { return m_world == nullptr; }
    // Marked for destruction at the end of this frame.
    bool IsDestroying() const { return m_destroying; }

    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfoBase& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // The first component whose registered type (or one of its bases) has this name.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Calls the named method on every component that has it; nothing happens when none has.
    void SendMessage(std::string_view method, const Value& argument = {});

    // The first active object with this name (or tag) in hierarchy order; nullptr when there is none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // A path of names from the root ("Canvas/Panel/Button"), for messages.
    std::string Path() const;

private:
    friend class World;
    friend GameObject* detail::InertGameObject();
    GameObject(World* world, std::string name);
    void AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroying = false;
    bool m_persistent = false;
    bool m_staged = false;
    std::size_t m_index = 0;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace sudsy

#include "platform/scene/game_object_impl.h"
