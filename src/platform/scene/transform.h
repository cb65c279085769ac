#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sudsy {

class GameObject;

// Position, rotation (Euler degrees, applied z, then x, then y) and scale of a scene object, relative to its
// parent. World values are computed from the parent chain on each read; the graph is small.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    glm::vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& position) { m_localPosition = position; }
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);

    // Local Euler angles read back exactly as they were set.
    glm::vec3 LocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Turns by Euler angles about the object's own axes.
    void Rotate(const glm::vec3& degrees);

    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale) { m_localScale = scale; }
    // World scale as a product of the chain's local scales (rotation ignored).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* Parent() const { return m_parent; }
    // Re-parents (nullptr: a root of the object's scene). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& rotation);

private:
    friend class World;
    std::vector<Transform*>& Siblings();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::vec3 m_localEuler{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

} // namespace sudsy
