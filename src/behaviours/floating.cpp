/*
 * Moves an object along one axis on a sine wave around the position stored at start. Start has to
 * run before the first Update, which adds its offset to that stored value.
 */
#include "behaviours/floating.h"

#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace sudsy {

void Floating::describe(TypeInfo<Floating>& t) {
    t.field("floatSpeed", &Floating::floatSpeed, 2.0f)
        .doc("how fast it bobs (radians a second)")
        .field("floatDistance", &Floating::floatDistance, 0.5f)
        .doc("how far it bobs, world units")
        .field("isFloating", &Floating::isFloating, true)
        .doc("bobs at all")
        .field("Vertical", &Floating::Vertical, true)
        .doc("bobs up and down")
        .field("Horizontal", &Floating::Horizontal, false)
        .doc("bobs left and right (when not Vertical)")
        .about(
            "Bobs its object about the world position it had when it started: y (or, when not Vertical but Horizontal, "
            "x) = start + floatDistance * sin(floatSpeed * t), t the scaled time since the game started.");
}

void Floating::Start() {
    const glm::vec3 position = GetTransform().Position();
    posX = position.x;
    posY = position.y;
}

void Floating::Update() {
    if (!isFloating || (!Vertical && !Horizontal)) {
        return;
    }
    // Based on the game clock and not on the time since Start, so objects with equal speeds bob in
    // step. With speed 2 and distance 0.5 the offset peaks at 0.5 after about 0.79 s and repeats
    // every 3.14 s.
    const float offset = floatDistance * std::sin(floatSpeed * static_cast<float>(Time::TimeSinceStart()));
    // The other axes are read afresh, so movement from elsewhere is kept on them; the bobbing axis
    // is rebuilt from its start value, so offsets do not add up.
    glm::vec3 position = GetTransform().Position();
    if (Vertical) {
        position.y = posY + offset;
    } else {
        position.x = posX + offset;
    }
    GetTransform().SetPosition(position);
}

} // namespace sudsy
