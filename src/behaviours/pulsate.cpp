/*
 * Drives a cosine pulse on an object's scale, one frame at a time. Update passes the component's
 * own settings to the static Pulse, which takes everything as arguments so that another component
 * can share it. The scale is computed afresh from the start scale each time, so no error builds up
 * over frames.
 */
#include "behaviours/pulsate.h"

#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"

namespace sudsy {

void Pulsate::describe(TypeInfo<Pulsate>& t) {
    t.field("Pulsating", &Pulsate::Pulsating, true)
        .doc("pulses its scale")
        .field("speed", &Pulsate::speed, 4.0f)
        .doc("pulse speed")
        .field("startScale", &Pulsate::startScale)
        .doc("the scale it pulses about")
        .method("StopPulsate", &Pulsate::StopPulsate)
        .doc("Switches pulsing off and restores startScale.")
        .about("Pulses its object's local scale about startScale: startScale + pulseScale * cos(speed * u) on every "
               "axis, u the unscaled time since the game started (so it goes on while the game is paused). An object "
               "whose canvas group is not interactable stays at its last scale.");
}

bool Pulsate::Pulse(Component& owner, bool on, float speed, const glm::vec3& startScale, float pulseScale) {
    const CanvasGroup* group = owner.GetGameObject().GetComponent<CanvasGroup>();
    const bool enabled = group == nullptr || group->interactable;
    if (on && enabled) {
        const float u = static_cast<float>(Time::RealTimeSinceStart());
        // With startScale 1, pulseScale 0.1 and speed 4 the scale swings between 0.9 and 1.1, one
        // cycle taking 2 * pi / 4, about 1.57 s.
        owner.GetTransform().SetLocalScale(startScale + glm::vec3(pulseScale * std::cos(speed * u)));
    }
    // Reports the canvas group's state alone, so it can be true while `on` is false.
    return enabled;
}

void Pulsate::Update() {
    isEnabled = Pulse(*this, Pulsating, speed, startScale, pulseScale);
}

void Pulsate::StopPulsate() {
    Pulsating = false;
    GetTransform().SetLocalScale(startScale);
}

} // namespace sudsy
