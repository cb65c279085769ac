#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The workshop's sounds: loops play while a tool works (they stop with the step); the clank and the horn play once.
Clip RatchetLoop(); // a screwdriver's ratchet clicking round and round
Clip HammerLoop();  // a small hammer knocking on wood
Clip PaintLoop();   // a wet brush swishing to and fro
Clip Clank();       // a bolt dropped into a metal tray
Clip Horn();        // a toy car's cheerful "beep-beep"

} // namespace sudsy::soundgen::effects
