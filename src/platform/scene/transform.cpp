/*
 * Keeps an object's place in the hierarchy and converts between local and world values. Only local
 * values are stored; world reads recurse up the parent chain, and world writes are converted back
 * through the parent first. Rotation is held twice, as a quaternion and as Euler degrees, and both
 * setters update the pair together. Re-parenting also moves the transform between sibling lists
 * and lets the world react to a changed active state.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below; 725 becomes 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Values a rounding step below 360 read as 0, as they would in the editor.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

} // namespace

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first; EulerFromQuat takes the matrix apart on the basis of this
    // same order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float m12 = m[2][1];
    float x, y, z;
    // m12 is -sin(x). Near 1 or -1 the terms used for y and z shrink toward zero, so the other
    // branch is needed.
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here y and z turn about the same axis, so z is set to 0 and y takes the whole turn: (90,
        // 30, 10) reads back as about (90, 20, 0).
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    return m_parent ? m_parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    // Stored as given: 370 reads back as 370, while the same turn set through SetLocalRotation
    // reads back as about 10.
    m_localEuler = degrees;
    m_localRotation = QuatFromEuler(degrees);
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    m_localRotation = glm::normalize(rotation);
    m_localEuler = EulerFromQuat(m_localRotation);
}

glm::quat Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Takes the parent's turn off first: a wanted yaw of 120 under a parent at yaw 90 becomes a
    // local yaw of 30.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return m_parent ? EulerFromQuat(Rotation()) : m_localEuler; }

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    if (m_parent) {
        SetRotation(QuatFromEuler(degrees));
    } else {
        SetLocalEulerAngles(degrees);
    }
}

void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(m_localRotation * QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale; }

// The list that holds this transform, chosen by the current parent, so SetParent has to ask again
// after changing `m_parent`.
std::vector<Transform*>& Transform::Siblings() {
    return m_parent ? m_parent->m_children : m_owner->GetWorld().RootListOf(*m_owner);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    // A loop in the parent chain would make the walks up to the root endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + m_owner->Name() + "' cannot become a child of its own descendant");
        return;
    }
    // Read before the move, because these are computed from the old parent chain.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    const bool wasActive = m_owner->ActiveInHierarchy();

    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    m_parent = parent;
    Siblings().push_back(this);

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent of scale 2 gives 3; on an axis where the parent's scale is
        // 0 the world value is stored undivided.
        const glm::vec3 parentScale = m_parent ? m_parent->LossyScale() : glm::vec3(1.0f);
        m_localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                 parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                 parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    // Comes last, so callbacks see the new parent and the final values.
    m_owner->GetWorld().HierarchyActivationChanged(*m_owner, wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("GetChild: index " + std::to_string(index) + " out of range on '" + m_owner->Name() + "'");
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped against the list without this transform: among 4 siblings the last index is 3, and
    // 10 also ends there.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as its own child.
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return t;
}

} // namespace sudsy
