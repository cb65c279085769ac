#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The bike race: the crash thud and each track's ambient loop.
Clip RaceCrash();
Clip MeadowAmbience();
Clip BeachAmbience();
Clip SnowAmbience();

} // namespace sudsy::soundgen::effects
