#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;

// The base of the 3D colliders. The game needs only one 3D contact, the finish line's trigger, so the 3D side is
// a set of boxes that report when they begin to overlap (see BoxCollider); nothing moves by 3D physics.
class Collider : public Component {
public:
    static void describe(TypeInfo<Collider>& t);

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    // Its box in world space, axis-aligned; false when it has none (a size of 0 or less, or bad numbers).
    virtual bool WorldBounds(Bounds& bounds) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class TriggerVolumes;
    bool m_isTrigger = false;
    int m_slot = -1;
};

} // namespace sudsy
