#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// A soft "try again" for a drop that missed: two gentle marimba notes stepping down, never a buzzer.
Clip TryAgain();

} // namespace sudsy::soundgen::effects
