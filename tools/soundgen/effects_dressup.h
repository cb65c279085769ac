#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The dress-up: the photo of the dressed character.
Clip Camera(); // a camera's shutter: a click, the shutter's whirr, a second click

} // namespace sudsy::soundgen::effects
