#pragma once

#include <glm/glm.hpp>

#include "platform/render/camera_view.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace sudsy {

// The item a tap picked up, and its look while it waits for its place: a little bigger and gently rocking. The
// look lives on the item's own scale and rotation, and is taken off again (exactly as it was) before the item is
// carried or when it is put back, so an activity never sees it.
class TapSelection {
public:
    // Scale added when lifted, the breathing on top of it, and the rocking in degrees.
    static constexpr float kLift = 0.12f;
    static constexpr float kBreath = 0.03f;
    static constexpr float kRockDegrees = 5.0f;

    // Picks `item` up and lifts it; `view` turns its position into screen points.
    void Pick(GameObject& item, const CameraView& view);
    // The picked item, or nullptr.
    GameObject* Item() const { return m_item.get(); }
    // Where the item is on the screen now, and the view of its canvas.
    glm::vec2 ScreenPosition() const;
    const CameraView& View() const { return m_view; }
    // The look taken off; the item stays picked (it is about to be carried).
    void Settle();
    // The look put on again, from the item's scale and rotation as they are now.
    void Lift();
    // Puts the item down: the look taken off and the item forgotten.
    void Clear();
    // The look at `seconds` more.
    void Animate(float seconds);

private:
    Ref<GameObject> m_item;
    CameraView m_view;
    bool m_lifted = false;
    float m_time = 0.0f;
    glm::vec3 m_scale{1.0f};
    glm::vec3 m_euler{0.0f};
};

} // namespace sudsy
