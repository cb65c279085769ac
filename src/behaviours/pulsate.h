#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Pulses its object's local scale about startScale: startScale + pulseScale * cos(speed * u) on every axis, u the
// unscaled time since the game started (so it goes on while the game is paused). An object whose canvas group is
// not interactable stays at its last scale.
class Pulsate : public Component {
public:
    static void describe(TypeInfo<Pulsate>& t);

    bool Pulsating = true;
    float speed = 4.0f;
    glm::vec3 startScale{1.0f};

    // State.
    float pulseScale = 0.1f;
    // Whether the object counted as touchable in the last frame.
    bool isEnabled = true;

    void Update() override;

    // Switches pulsing off and restores startScale.
    void StopPulsate();

    // One frame of the pulse on `owner`'s object; returns whether the object counts as enabled (no canvas group, or
    // an interactable one). Shared with CustomButton.
    static bool Pulse(Component& owner, bool on, float speed, const glm::vec3& startScale, float pulseScale);
};

} // namespace sudsy
