#pragma once

#include <span>

#include "platform/tween/tween_service.h"

namespace sudsy {

// The running engine's tween service, for components: `Tween::MoveTo(obj, pos, {.time = 0.5f})`.
// Without a running engine or tween service every call logs once and does nothing (ids come back empty).
class Tween {
public:
    static TweenId MoveTo(GameObject* object, const glm::vec3& position, const TweenArgs& args = {});
    static TweenId MoveFrom(GameObject* object, const glm::vec3& position, const TweenArgs& args = {});
    static TweenId MovePath(GameObject* object, std::span<const glm::vec3> points, float speed,
                            const TweenArgs& args = {});
    static TweenId ScaleTo(GameObject* object, const glm::vec3& scale, const TweenArgs& args = {});
    static TweenId RotateTo(GameObject* object, const glm::vec3& eulerDegrees, const TweenArgs& args = {});
    static TweenId ValueTo(GameObject* owner, float from, float to, const TweenArgs& args = {});

    static void Stop(TweenId id);
    static void StopAll(const GameObject* object);
    static int Count(const GameObject* object);
    static bool IsRunning(TweenId id);
    static float Duration(TweenId id);

    // nullptr (logged once) when there is no running engine with a tween service.
    static TweenService* Service();
};

} // namespace sudsy
