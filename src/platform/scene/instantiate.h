#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sudsy {

class Component;
class GameObject;
class Transform;

// Clones an object tree with every component and its configured field values; references that point inside
// the tree point at the copies. The copy is named "<name>(Clone)", keeps the original's active flag and wakes
// at once when active. Without a parent it becomes a root at the original's world position and rotation;
// with one it keeps the original's local values under it.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// The object's root survives scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace sudsy
