/*
 * Moves its object a little every frame, scaled by frame time, so the drift does not depend on the
 * frame rate.
 */
#include "race/cloud_mover.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace sudsy {

void CloudMover::describe(TypeInfo<CloudMover>&) {}

void CloudMover::Update() {
    Transform& t = GetTransform();
    // Turning the unit x vector by the rotation keeps its length at 1, so a tilted object drifts
    // along its tilt at the same speed.
    const glm::vec3 right = t.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    t.SetPosition(t.Position() + right * Time::DeltaTime());
}

} // namespace sudsy
