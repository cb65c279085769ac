/*
 * One SDL event goes in and at most one input event comes out, with no state kept between calls.
 * Mouse and finger positions arrive in different units and are both brought to screen pixels with
 * y up. Holding, ignoring second fingers and ordering are left to InputState.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

namespace sudsy {
namespace {

// The Android Back key shares Escape, so both end in the same key flags; an unlisted key gives no
// value and its event is dropped.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_a:
        return Key::A;
    case SDLK_d:
        return Key::D;
    default:
        return std::nullopt;
    }
}

// Scales first, then flips y. With an 800x600 window and a 1600x1200 screen, (100, 50) becomes
// (200, 1100). A window side of zero uses a scale of 1, which avoids dividing by it.
glm::vec2 FromWindow(float x, float y, glm::vec2 windowSize, glm::vec2 screenSize) {
    const glm::vec2 scale = glm::vec2(windowSize.x > 0.0f ? screenSize.x / windowSize.x : 1.0f,
                                      windowSize.y > 0.0f ? screenSize.y / windowSize.y : 1.0f);
    return {x * scale.x, screenSize.y - y * scale.y};
}

} // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return PointerInput{
            event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), windowSize, screenSize),
            kMousePointer};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return PointerInput{
            PointerAction::Move,
            FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), windowSize, screenSize),
            kMousePointer};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are fractions of the window.
        const glm::vec2 position{event.tfinger.x * screenSize.x, (1.0f - event.tfinger.y) * screenSize.y};
        const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                     : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
        // Finger ids are 64-bit and arbitrary; fold them into non-negative ints.
        const int id = static_cast<int>(static_cast<std::uint64_t>(event.tfinger.fingerId) & 0x3fffffff);
        return PointerInput{action, position, id};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats must stop here: after a ReleaseAllInput the key no longer counts as held, and a
        // repeat would then read as a new press.
        if (event.key.repeat != 0) {
            return std::nullopt;
        }
        const std::optional<Key> key = KeyOf(event.key.keysym.sym);
        if (!key) {
            return std::nullopt;
        }
        return KeyInput{*key, event.type == SDL_KEYDOWN};
    }
    case SDL_WINDOWEVENT:
        // The releases that follow may go to another window, so everything held is let go now.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            return ReleaseAllInput{};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace sudsy
