#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// A track piece that reacts to the bike ("Player") by its own object's name: "Trigger" (a gate: its parent's first
// child's polygon collider goes on, and half a second later its parent's polygon collider goes off),
// "BurningHurdles" (bursts piece by piece, once) or "spring" (throws the bike with (800, 6000) and is gone).
class RoundHurdleController : public Component {
public:
    static void describe(TypeInfo<RoundHurdleController>& t);
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine SwitchParentOff();
};

} // namespace sudsy
