/*
 * Moves its object after a followed object, easing in physics steps or jumping at once. Both ways
 * take their goal from Target and Aim, and both do nothing without a target.
 */
#include "race/camera_controller.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "race/level_manager.h"

namespace sudsy {

void CameraController::describe(TypeInfo<CameraController>& t) {
    t.field("speed", &CameraController::speed, 8.0f)
        .field("target", &CameraController::target)
        .field("followHeight", &CameraController::followHeight, true)
        .field("heightOffset", &CameraController::heightOffset, 1.0f)
        .method("SnapToTarget", &CameraController::SnapToTarget);
}

// Looked up anew on each call, so a change of the current bike is followed without further setup.
// The child count is checked first because GetChild(0) needs a child.
GameObject* CameraController::Target() const {
    if (target) {
        return target.get();
    }
    LevelManager* level = LevelManager::Instance.get();
    if (level == nullptr || !level->CurrentBike || level->CurrentBike->GetTransform().ChildCount() == 0) {
        return nullptr;
    }
    return &level->CurrentBike->GetTransform().GetChild(0)->GetGameObject();
}

glm::vec3 CameraController::Aim(const GameObject& followed) const {
    const glm::vec3 at = followed.GetTransform().Position();
    const glm::vec3 own = GetTransform().Position();
    return {at.x + 2.0f, followHeight ? at.y + heightOffset : own.y, own.z};
}

void CameraController::Start() {
    speed = 8.0f;
    SnapToTarget();
}

void CameraController::SnapToTarget() {
    if (GameObject* followed = Target()) {
        pos = Aim(*followed);
        GetTransform().SetPosition(pos);
    }
}

void CameraController::FixedUpdate() {
    GameObject* followed = Target();
    if (followed == nullptr) {
        return;
    }
    pos = Aim(*followed);
    const glm::vec3 at = GetTransform().Position();
    // At speed 8 and a step of 0.02 this is 0.16 of the remaining way. The clamp stops a large
    // product from carrying the camera past its goal.
    const float t = std::clamp(speed * Time::FixedDeltaTime(), 0.0f, 1.0f);
    GetTransform().SetPosition(at + (pos - at) * t);
}

} // namespace sudsy
