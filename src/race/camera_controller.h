#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Follows the race bike with its object (the camera): every physics step it goes the fraction `speed` * step of the
// way to (target x + 2, target y + `heightOffset`, its own z). The target is `target` when set, else the active
// bike's body (LevelManager's current bike, its first child). `followHeight` false keeps the camera's own y.
class CameraController : public Component {
public:
    static void describe(TypeInfo<CameraController>& t);

    float speed = 8.0f;
    Ref<GameObject> target;
    bool followHeight = true;
    float heightOffset = 1.0f;
    glm::vec3 pos{0.0f};

    void Start() override;
    void FixedUpdate() override;
    // Puts the camera on its target at once (after a reload).
    void SnapToTarget();

private:
    GameObject* Target() const;
    glm::vec3 Aim(const GameObject& followed) const;
};

} // namespace sudsy
