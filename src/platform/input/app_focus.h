#pragma once

union SDL_Event;

namespace sudsy {

// The game leaving the player's sight and coming back: the app put in the background, the window minimised or
// losing focus. While away, sounds and music are paused, the time scale is 0 and a press or drag in progress is
// let go without a drop (the dragged object goes home). Coming back restores the time scale and lets exactly the
// paused sounds go on. Nothing needs saving: every preference is written when it is set. Game thread only.
class AppFocus {
public:
    static void Leave();
    static void Return();
    static bool Away();

    // Leave or Return for SDL's will-enter-background, did-enter-foreground, focus, minimise and restore events;
    // false for any other event.
    static bool HandleSdlEvent(const SDL_Event& event);
};

} // namespace sudsy
