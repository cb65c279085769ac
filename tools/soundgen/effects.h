#pragma once

#include "clip.h"

namespace sudsy::soundgen {

// Recipes for every sound effect. Each returns the raw render; the catalogue removes DC, fades and normalises.
// Loop recipes return loop clips whose end runs seamlessly into their start.
namespace effects {

Clip ButtonClick();
Clip SettingsClick();
Clip Reveal();
Clip Drop();
Clip Fire();
Clip LevelFinish();

Clip Water();
Clip Spray();
Clip Scrub();
Clip Squeak();
Clip Sparkle();
Clip Pop();
Clip Bubbles();
Clip Whoosh();
Clip Ding();
Clip Drip();
Clip Boing();
Clip Ratchet();
Clip Sizzle();
Clip Wipe();
Clip Success();

// Short voice-like syllables for typed dialogue; `index` 0..kVoiceBlips-1 picks pitch and vowel.
inline constexpr int kVoiceBlips = 6;
Clip VoiceBlip(int index);

Clip Star();
Clip Burst();
Clip Jump();
Clip Slide();
Clip Coin();
// Idle engine at pitch 1: a one-second loop of 28 firings, so every part repeats a whole number of times.
Clip Engine();

} // namespace effects

} // namespace sudsy::soundgen
