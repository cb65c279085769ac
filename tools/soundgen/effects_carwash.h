#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The car wash card's sounds: a plastic bin lid falling shut, shampoo foam squelching under a finger, and a towel
// rubbed over wet skin.
Clip BinLid();
Clip Foam();
Clip Towel();

} // namespace sudsy::soundgen::effects
