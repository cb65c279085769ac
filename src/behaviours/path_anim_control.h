#pragma once

#include <vector>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_service.h"

namespace sudsy {

class GameObject;

// Sends its object along a smooth path through the points of poses at animSpeed world units per second (linear).
// Each point takes an equal share of the path's time (timeTravel); one share after the first 0.1 s a point is
// hidden with a particle sound, and an optional line's fill runs from lineStartFill to lineEndFill meanwhile.
// At the end of the path the line is full, Oncomplete fires and the object deactivates itself.
class PathAnimControl : public Component {
public:
    static void describe(TypeInfo<PathAnimControl>& t);

    bool isDefaultStart = false;
    // Turn the object like the point it is heading for (scissors following a cut).
    bool isScissor = false;
    bool isShoemake = false;
    bool isShoeCut = false;
    // Particle clip played at every point.
    int soundId = 0;
    // World units per second; 0 or less takes 1 s for the whole path.
    float animSpeed = 0.0f;
    float lineStartFill = 0.0f;
    float lineEndFill = 1.0f;
    // An object with a filled UI image; optional.
    Ref<GameObject> line;
    std::vector<Ref<GameObject>> poses;
    Event Oncomplete;

    // State: seconds per point, and the points hidden so far.
    float timeTravel = 0.0f;
    int pathCount = 0;

    void Start() override;

    void StartAnimation();
    // Called by name 0.1 s after the start: reads the path's duration.
    void GetTime();
    void AddPathPoint();
    // Tween callbacks: every update, and the end of the path.
    void OnAnim();
    void DoInvoke();
    void FillUpdate(float value);

    static constexpr float kTimeCheckDelay = 0.1f;

private:
    TweenId m_path;
};

} // namespace sudsy
