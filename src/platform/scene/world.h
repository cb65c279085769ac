#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace sudsy {

class Component;
class GameObject;
class Transform;

// Owns every scene object and runs the component lifecycle. One per engine; `Current()` is the world of the
// engine that is running (game thread only).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* world);

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<Transform*>& Roots();
    // The root list an object belongs to: the scene's, or the one being staged.
    std::vector<Transform*>& RootListOf(const GameObject& object);
    std::size_t ObjectCount() const { return m_objects.size(); }

    // Deferred: takes effect at the end of the frame (FlushDestroyed).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();
    // Destroys every object not marked to survive scene loads, at once.
    void DestroySceneObjects();
    void DestroyEverything();
    void MarkPersistent(GameObject& object);

    // Scene loading builds objects "staged": they exist but stay inactive and outside the roots until
    // CommitStaged (which wakes them) or are dropped by DiscardStaged without any callback.
    void BeginStaging();
    void CommitStaged();
    void DiscardStaged();
    bool IsStaging() const { return m_staging; }

    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Depth-first over the roots and their children in sibling order, active or not.
    void ForEachObject(const std::function<bool(GameObject&)>& visit) const;

    // Lifecycle plumbing used by GameObject, Component and Transform.
    void HierarchyActivationChanged(GameObject& object, bool wasActive);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    // Called before a component goes away (routines and scheduled calls end).
    std::function<void(Component&)> onComponentDestroyed;
    // Called when a component's object becomes inactive or the component is destroyed.
    std::function<void(Component&)> onComponentDeactivated;

    // Runs one engine callback of a component; an exception ends that step with a logged error.
    template <class F> static void Guard(Component& component, const char* step, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportFailure(component, step, e.what());
        } catch (...) {
            ReportFailure(component, step, "unknown error");
        }
    }
    static void ReportFailure(Component& component, const char* step, const char* what);

private:
    static bool IsLive(const Component& component);
    GameObject* FindFirst(const std::function<bool(const GameObject&)>& match) const;
    template <class F> void ForEachStarted(const char* step, F&& call);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(GameObject& object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    std::vector<Transform*> m_stagedRoots;
    std::vector<Component*> m_components;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    bool m_staging = false;
    bool m_needsCompact = false;
};

} // namespace sudsy
