/*
 * Clones object trees at run time and passes destroy and keep-alive requests on to the object's
 * world. A clone is made in two passes: the first builds objects and components and maps originals
 * to copies, the second copies the fields with that map. Only then is the new tree placed and
 * given the original's active flag. Inert targets are turned away before their world is asked for.
 */
#include "platform/scene/instantiate.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

struct Pair {
    const Component* original;
    Component* copy;
};

// Copies one object and recurses into its children, filling `clone.map` and `pairs` on the way.
// Name and active flag are parameters because the root gets values of its own while children keep
// theirs.
GameObject* CloneTree(World& world, const GameObject& original, Transform* parent, std::string name, bool active,
                      CloneContext& clone, std::vector<Pair>& pairs) {
    GameObject* copy = world.CreateObject(std::move(name), parent);
    copy->SetActive(active);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    Transform& t = copy->GetTransform();
    const Transform& o = original.GetTransform();
    t.SetLocalPosition(o.LocalPosition());
    t.SetLocalEulerAngles(o.LocalEulerAngles());
    t.SetLocalScale(o.LocalScale());
    clone.map[&original] = copy;
    for (const auto& component : original.Components()) {
        // A null result gets no map entry and no pair, so the field pass skips it.
        if (Component* made = copy->AddComponent(component->Type())) {
            made->SetEnabled(component->Enabled());
            clone.map[component.get()] = made;
            pairs.push_back({component.get(), made});
        }
    }
    for (Transform* child : o.Children()) {
        const GameObject& c = child->GetGameObject();
        CloneTree(world, c, &t, c.Name(), c.ActiveSelf(), clone, pairs);
    }
    return copy;
}

GameObject* CloneObject(GameObject& original, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    if (original.IsInert()) {
        Log::Error("Instantiate: the original is an empty reference");
        return nullptr;
    }
    CloneContext clone;
    std::vector<Pair> pairs;
    // Built as an inactive root, so nothing wakes before every field is copied; placed and activated after.
    GameObject* root = CloneTree(original.GetWorld(), original, nullptr, original.Name() + "(Clone)", false, clone,
                                 pairs);
    // Runs after the whole tree exists, since a field may refer to an object that is cloned later
    // than its owner.
    for (const Pair& pair : pairs) {
        for (const FieldInfo& field : pair.original->Type().fields) {
            field.copy(*pair.copy, *pair.original, clone);
        }
    }

    Transform& t = root->GetTransform();
    const Transform& o = original.GetTransform();
    if (parent) {
        t.SetParent(parent, false);
    }
    // An original at local x 1 under a parent at x 5, both unrotated and unscaled, lands at world
    // x 6 without a parent. Under a new parent at x 10 it keeps local x 1 and lands at 11.
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(rotation ? *rotation : glm::quat(1, 0, 0, 0));
    } else if (!parent) {
        t.SetPosition(o.Position());
        t.SetRotation(o.Rotation());
    }
    // Last, so components that wake here see their copied fields and final place.
    root->SetActive(original.ActiveSelf());
    return root;
}

} // namespace

GameObject* Instantiate(GameObject& original, Transform* parent) {
    return CloneObject(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return CloneObject(original, parent, &position, &rotation);
}

void Destroy(GameObject* object) {
    if (!object || object->IsInert()) {
        Log::Debug("Destroy: nothing to destroy");
        return;
    }
    object->GetWorld().Destroy(*object);
}

void Destroy(Component* component) {
    if (!component || component->GetGameObject().IsInert()) {
        Log::Debug("Destroy: nothing to destroy");
        return;
    }
    component->GetGameObject().GetWorld().Destroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object && !object->IsInert()) {
        object->GetWorld().MarkPersistent(*object);
    }
}

} // namespace sudsy
