/*
 * Turns an object about its z axis by a fixed step per frame.
 */
#include "race/rotate.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void Rotate::describe(TypeInfo<Rotate>& t) {
    t.field("RotatingSpeed", &Rotate::RotatingSpeed, 0.0f);
}

void Rotate::Update() {
    // No frame time is applied: a value of 6 makes one turn a second at 60 frames a second, but
    // half a turn at 30.
    GetTransform().Rotate({0.0f, 0.0f, RotatingSpeed});
}

} // namespace sudsy
