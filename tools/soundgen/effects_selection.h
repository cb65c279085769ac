#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The race's selection screen: a bike or track bought with coins, a rising chime of three notes.
Clip Unlock();

} // namespace sudsy::soundgen::effects
