#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The bike's crash sensor: a trigger that touches "Ground" (the rider's head on the track) is a crash.
class GameOver : public Component {
public:
    static void describe(TypeInfo<GameOver>& t);
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace sudsy
