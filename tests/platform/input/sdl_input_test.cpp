/*
 * Passes hand-filled SDL events to TranslateSdlEvent and checks the input it returns, or that it
 * returns none. No window or SDL start-up is needed, because the window and screen sizes are plain
 * arguments. The result is an optional variant, so the tests first check that it holds a value and
 * then read the expected alternative.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/sdl_input.h"

namespace sudsy {
namespace {

// The screen is twice the window in both directions, so a forgotten scale changes the result.
const glm::vec2 kWindow{640, 360};
const glm::vec2 kScreen{1280, 720};

TEST(SdlInputTest, PointerEventsBecomeScreenPixelsWithYUp) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.which = 0;
    mouse.button.x = 100;
    mouse.button.y = 60;
    const auto pressed = TranslateSdlEvent(mouse, kWindow, kScreen);
    ASSERT_TRUE(pressed);
    const auto& press = std::get<PointerInput>(*pressed);
    EXPECT_EQ(press.action, PointerAction::Down);
    EXPECT_EQ(press.pointerId, kMousePointer);
    // Mouse positions count window units from the top left: 100 * 2 = 200 across, and 60 * 2 = 120
    // down, which is 600 from the bottom.
    EXPECT_EQ(press.position, glm::vec2(200, 720 - 120));

    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    const auto moved = TranslateSdlEvent(finger, kWindow, kScreen);
    ASSERT_TRUE(moved);
    const auto& move = std::get<PointerInput>(*moved);
    EXPECT_EQ(move.action, PointerAction::Move);
    EXPECT_EQ(move.pointerId, 7);
    // Finger positions are fractions of the window: 0.25 * 1280 = 320 across, and 0.75 * 720 = 540
    // down, which leaves 180 from the bottom.
    EXPECT_EQ(move.position, glm::vec2(320, 180));
}

TEST(SdlInputTest, DropsWhatInputDoesNotUse) {
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes from touches with this id. The finger event arrives as
    // well, so taking both would count one touch twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_SPACE;
    repeat.key.repeat = 1;
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_q;
    for (const SDL_Event& event : {fromTouch, right, repeat, other}) {
        EXPECT_FALSE(TranslateSdlEvent(event, kWindow, kScreen));
    }
}

TEST(SdlInputTest, KeysAndFocus) {
    // The Android back button shares Escape with the keyboard, so code that handles Escape serves
    // both.
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_ESCAPE, Key::Escape},
                                                {SDLK_AC_BACK, Key::Escape},
                                                {SDLK_SPACE, Key::Space},
                                                {SDLK_LEFT, Key::LeftArrow},
                                                {SDLK_RIGHT, Key::RightArrow},
                                                {SDLK_a, Key::A},
                                                {SDLK_d, Key::D}};
    for (const auto& [code, key] : keys) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        const auto input = TranslateSdlEvent(event, kWindow, kScreen);
        ASSERT_TRUE(input);
        EXPECT_EQ(std::get<KeyInput>(*input).key, key);
        EXPECT_FALSE(std::get<KeyInput>(*input).down);
    }
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const auto lost = TranslateSdlEvent(focus, kWindow, kScreen);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(std::holds_alternative<ReleaseAllInput>(*lost));
}

} // namespace
} // namespace sudsy
