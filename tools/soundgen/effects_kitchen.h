#pragma once

#include "clip.h"

namespace sudsy::soundgen::effects {

// The kitchen: loops play while a tool works (they stop with the step), the timer rings once.
Clip Chop();      // knife on a board, three chops a second
Clip Pour();      // pieces tumbling into a bowl
Clip Whisk();     // a whisk going round a bowl, two strokes a second
Clip Munch();     // happy chewing, three bites a second
Clip TimerDing(); // a kitchen timer's "ding-ding"

} // namespace sudsy::soundgen::effects
