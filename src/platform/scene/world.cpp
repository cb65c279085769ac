/*
 * Owns the scene objects, runs their components' callbacks and destroys them at a controlled
 * point. Objects sit in a flat owning list and in a tree reached from the roots; components are
 * also listed flat for the per-frame steps. Activation calls Awake once and OnEnable as needed,
 * and the frame steps call Start before the first update. Destroy only marks and queues;
 * FlushDestroyed does the work and then closes the gaps in the component list. A scene being
 * loaded lives under separate staged roots until it is committed or discarded.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {
// Not owned; set through SetCurrent.
World* g_currentWorld = nullptr;
}

World::World() = default;

World::~World() {
    // Comes before the pointer is cleared, so OnDestroy callbacks can still find this world
    // through Current() if it is the current one.
    DestroyEverything();
    if (g_currentWorld == this) {
        g_currentWorld = nullptr;
    }
}

World* World::Current() {
    return g_currentWorld;
}
void World::SetCurrent(World* world) {
    g_currentWorld = world;
}

void World::ReportFailure(Component& component, const char* step, const char* what) {
    Log::Error(component.Type().name + "." + step + " on '" + component.GetGameObject().Path() + "' stopped: " + what);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = object.get();
    // Remembers the slot in `m_objects`, so ReleaseObject can free the object without a search.
    raw->m_index = m_objects.size();
    raw->m_staged = m_staging;
    m_objects.push_back(std::move(object));
    if (parent) {
        raw->m_transform.m_parent = parent;
        parent->m_children.push_back(&raw->m_transform);
    } else {
        Roots().push_back(&raw->m_transform);
    }
    return raw;
}

std::vector<Transform*>& World::Roots() {
    return m_staging ? m_stagedRoots : m_roots;
}

// Goes by the object's own flag, not by the current mode: while a load is staged, running objects
// must still be found in the live list.
std::vector<Transform*>& World::RootListOf(const GameObject& object) {
    return object.m_staged ? m_stagedRoots : m_roots;
}

void World::ComponentAdded(Component& component) {
    component.m_listIndex = m_components.size();
    m_components.push_back(&component);
    GameObject& owner = component.GetGameObject();
    // On an inactive object Awake waits until Activate reaches the component.
    if (!owner.ActiveInHierarchy()) {
        return;
    }
    // Set before the call, so a callback that re-activates the object can't wake the component
    // twice.
    component.m_awake = true;
    Guard(component, "Awake", [&] { component.Awake(); });
    // Awake may have disabled or destroyed the component, deactivated its object or already caused
    // OnEnable, so all of it is tested again.
    if (component.m_enabled && !component.m_enabledCalled && owner.ActiveInHierarchy() && !component.m_destroying) {
        component.m_enabledCalled = true;
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void World::ComponentEnabledChanged(Component& component) {
    GameObject& owner = component.GetGameObject();
    // With the object inactive or the component not yet awake nothing is called; Activate picks up
    // the flag later.
    if (!owner.ActiveInHierarchy() || !component.m_awake) {
        return;
    }
    // `m_enabledCalled` keeps OnEnable and OnDisable paired, however often the flag is set to the
    // same value.
    if (component.m_enabled && !component.m_enabledCalled) {
        component.m_enabledCalled = true;
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!component.m_enabled && component.m_enabledCalled) {
        component.m_enabledCalled = false;
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::HierarchyActivationChanged(GameObject& object, bool wasActive) {
    // The caller passes the state from before its change; an object under an inactive parent stays
    // inactive either way, so nothing runs.
    const bool active = object.ActiveInHierarchy();
    if (active == wasActive) {
        return;
    }
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::Activate(GameObject& object) {
    // Indexes, not iterators: a callback may add components or children.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        // An earlier callback may have switched the object off again.
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (component.m_destroying) {
            continue;
        }
        if (!component.m_awake) {
            component.m_awake = true;
            Guard(component, "Awake", [&] { component.Awake(); });
        }
        if (component.m_enabled && !component.m_enabledCalled && object.ActiveInHierarchy()) {
            component.m_enabledCalled = true;
            Guard(component, "OnEnable", [&] { component.OnEnable(); });
        }
    }
    for (std::size_t i = 0; i < object.m_transform.m_children.size(); ++i) {
        GameObject& child = object.m_transform.m_children[i]->GetGameObject();
        // A child with its own flag off stays asleep, along with its subtree.
        if (child.ActiveInHierarchy()) {
            Activate(child);
        }
    }
}

void World::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (component.m_enabledCalled) {
            component.m_enabledCalled = false;
            Guard(component, "OnDisable", [&] { component.OnDisable(); });
        }
        if (onComponentDeactivated) {
            onComponentDeactivated(component);
        }
    }
    for (std::size_t i = 0; i < object.m_transform.m_children.size(); ++i) {
        GameObject& child = object.m_transform.m_children[i]->GetGameObject();
        // Tests the child's own flag, because ActiveInHierarchy may already be false for the
        // children once the parent is off.
        if (child.m_activeSelf) {
            Deactivate(child);
        }
    }
}

void World::Destroy(GameObject& object) {
    if (object.m_destroying) {
        return;
    }
    // Marks the subtree at once, so a later Destroy on a child returns early and IsLive turns
    // false for the components before the flush.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.m_destroying = true;
        for (auto& component : o.m_components) {
            component->m_destroying = true;
        }
        for (Transform* child : o.m_transform.m_children) {
            mark(child->GetGameObject());
        }
    };
    mark(object);
    m_destroyObjects.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.m_destroying) {
        return;
    }
    component.m_destroying = true;
    m_destroyComponents.push_back(&component);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; loop until the queue stays empty. Handles keep stale queue entries safe.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Both queues are copied to handles and cleared before callbacks run, since those may
        // queue more. If a parent and its child are both queued and the parent goes first, the
        // child's handle resolves to null and is skipped.
        std::vector<ObjectHandle> objects;
        for (GameObject* o : m_destroyObjects) {
            objects.push_back(o->Handle());
        }
        std::vector<ObjectHandle> components;
        for (Component* c : m_destroyComponents) {
            components.push_back(c->Handle());
        }
        m_destroyObjects.clear();
        m_destroyComponents.clear();
        for (ObjectHandle handle : components) {
            if (auto* component = dynamic_cast<Component*>(Object::Resolve(handle))) {
                DestroyComponentNow(*component);
            }
        }
        for (ObjectHandle handle : objects) {
            if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(handle))) {
                DestroyNow(*object);
            }
        }
    }
    Compact();
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    component.m_destroying = true;
    // OnDisable runs before OnDestroy, and OnDestroy only for a component that was ever awake.
    if (component.m_enabledCalled) {
        component.m_enabledCalled = false;
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.m_awake) {
        Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (onComponentDeactivated) {
        onComponentDeactivated(component);
    }
    if (onComponentDestroyed) {
        onComponentDestroyed(component);
    }
    // Nulled instead of erased, so the `m_listIndex` of the other components stays right until
    // Compact.
    m_components[component.m_listIndex] = nullptr;
    m_needsCompact = true;
    auto& list = owner.m_components;
    // This frees the component; nothing may touch it afterwards.
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }));
}

void World::DestroyNow(GameObject& object) {
    // Runs OnDisable across the whole active tree before the first OnDestroy.
    if (object.ActiveInHierarchy()) {
        Deactivate(object);
    }
    std::function<void(GameObject&)> destroyTree = [&](GameObject& o) {
        o.m_destroying = true;
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& component = *o.m_components[i];
            component.m_destroying = true;
            if (component.m_awake) {
                Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
            if (onComponentDeactivated) {
                onComponentDeactivated(component);
            }
            if (onComponentDestroyed) {
                onComponentDestroyed(component);
            }
        }
        for (std::size_t i = 0; i < o.m_transform.m_children.size(); ++i) {
            destroyTree(o.m_transform.m_children[i]->GetGameObject());
        }
    };
    destroyTree(object);

    // Unlinked before the release, while the parent that picks the list is still set.
    auto& siblings = object.m_transform.Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.m_transform), siblings.end());
    object.m_transform.m_parent = nullptr;
    ReleaseObject(object);
}

void World::ReleaseObject(GameObject& object) {
    // Children first; each release swaps the last object into the freed slot of the flat list.
    while (!object.m_transform.m_children.empty()) {
        Transform* child = object.m_transform.m_children.back();
        object.m_transform.m_children.pop_back();
        child->m_parent = nullptr;
        ReleaseObject(child->GetGameObject());
    }
    for (auto& component : object.m_components) {
        m_components[component->m_listIndex] = nullptr;
    }
    m_needsCompact = true;
    const std::size_t index = object.m_index;
    std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
    // Freeing index 1 of 5 moves the object at index 4 into slot 1 and updates its `m_index`; the
    // last slot itself needs no swap.
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_index = index;
    }
    m_objects.pop_back();
    owned.reset();
}

void World::Compact() {
    if (!m_needsCompact) {
        return;
    }
    std::size_t out = 0;
    for (Component* component : m_components) {
        if (component) {
            component->m_listIndex = out;
            // Writes never overtake reads: [A, null, B] becomes [A, B], with B's index going from
            // 2 to 1.
            m_components[out++] = component;
        }
    }
    m_components.resize(out);
    m_needsCompact = false;
}

void World::DestroySceneObjects() {
    // Handles rather than the live list, because destroying a root removes it from `m_roots` and
    // callbacks may change the list too.
    std::vector<ObjectHandle> doomed;
    for (Transform* root : m_roots) {
        if (!root->GetGameObject().m_persistent) {
            doomed.push_back(root->GetGameObject().Handle());
        }
    }
    for (ObjectHandle handle : doomed) {
        if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(handle))) {
            DestroyNow(*object);
        }
    }
    Compact();
}

void World::DestroyEverything() {
    DiscardStaged();
    // Unlike DestroySceneObjects, this takes persistent roots too.
    while (!m_roots.empty()) {
        DestroyNow(m_roots.back()->GetGameObject());
    }
    // The queued pointers refer to objects that are gone by now.
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    Compact();
}

void World::MarkPersistent(GameObject& object) {
    // Only the root carries the flag, since DestroySceneObjects tests roots alone.
    object.m_transform.Root()->GetGameObject().m_persistent = true;
}

void World::BeginStaging() {
    DiscardStaged();
    m_staging = true;
}

void World::CommitStaged() {
    m_staging = false;
    std::vector<Transform*> staged;
    // Swapped out first, so the loops below walk a list that callbacks can't change.
    staged.swap(m_stagedRoots);
    std::function<void(GameObject&)> unstage = [&](GameObject& o) {
        o.m_staged = false;
        for (Transform* child : o.m_transform.m_children) {
            unstage(child->GetGameObject());
        }
    };
    // All roots join the live list before the first one wakes, so an Awake can reach objects under
    // other roots of the new scene.
    for (Transform* root : staged) {
        unstage(root->GetGameObject());
        m_roots.push_back(root);
    }
    for (Transform* root : staged) {
        GameObject& object = root->GetGameObject();
        if (Object::Resolve(object.Handle()) && object.ActiveInHierarchy()) {
            Activate(object);
        }
    }
}

void World::DiscardStaged() {
    const bool wasStaging = m_staging;
    m_staging = true;
    while (!m_stagedRoots.empty()) {
        Transform* root = m_stagedRoots.back();
        m_stagedRoots.pop_back();
        // Goes straight to the release: no OnDisable or OnDestroy is called.
        ReleaseObject(root->GetGameObject());
    }
    m_staging = wasStaging;
    Compact();
}

// The gate for Start and the per-frame callbacks; a component queued for destruction fails it
// right away.
bool World::IsLive(const Component& c) {
    return !c.m_destroying && c.m_enabled && c.m_awake && c.GetGameObject().ActiveInHierarchy();
}

template <class F> void World::ForEachStarted(const char* step, F&& call) {
    // Only the components that exist as the step begins.
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count && i < m_components.size(); ++i) {
        Component* component = m_components[i];
        // Requiring `m_started` means FixedUpdate and LateUpdate also wait until Start has been
        // called.
        if (component && component->m_started && IsLive(*component)) {
            Guard(*component, step, [&] { call(*component); });
        }
    }
}

void World::RunFixedUpdate() {
    ForEachStarted("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunStartAndUpdate() {
    // Start sees components added by other Starts; Update only those that existed when it began.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component && !component->m_started && IsLive(*component)) {
            // The flag goes up before the call, so Start is tried only once.
            component->m_started = true;
            Guard(*component, "Start", [&] { component->Start(); });
        }
    }
    // The count is taken after the Start pass, so a component started above gets its first Update
    // in the same frame.
    ForEachStarted("Update", [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    ForEachStarted("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

GameObject* World::FindFirst(const std::function<bool(const GameObject&)>& match) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (o.ActiveInHierarchy() && match(o)) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    return FindFirst([&](const GameObject& o) { return o.Name() == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
    return FindFirst([&](const GameObject& o) { return o.Tag() == tag; });
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag) {
            found.push_back(&o);
        }
        return true;
    });
    return found;
}

// Visits the live roots only, parents before children, so staged objects stay unseen by the
// searches. The visitor must not change the hierarchy, as the walk iterates the child lists
// directly; returning false ends the whole walk.
void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(Transform*)> walk = [&](Transform* t) {
        if (!visit(t->GetGameObject())) {
            return false;
        }
        for (Transform* child : t->Children()) {
            if (!walk(child)) {
                return false;
            }
        }
        return true;
    };
    for (Transform* root : m_roots) {
        if (!walk(root)) {
            return;
        }
    }
}

} // namespace sudsy
