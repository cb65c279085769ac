/*
 * Feeds SDL events into the engine's input state once per platform-events phase. Each event goes
 * to AppFocus first and then, if it translates to input, into the queue that BeginFrame takes up.
 */
#include "platform/input/input_service.h"

#include <SDL.h>

#include "platform/input/app_focus.h"
#include "platform/input/sdl_input.h"
#include "platform/render/render_service.h"
#include "platform/time/time.h"

namespace sudsy {

void InputService::PlatformEvents() {
    PumpSdlEvents();
    // Follows the pump so that this frame sees the events just queued. Unscaled time keeps running
    // while AppFocus holds the time scale at 0.
    m_state.BeginFrame(Time::UnscaledDeltaTime());
}

void InputService::HandleSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize) {
    // Before the queued input: a press cut short by the app leaving is let go without a drop.
    AppFocus::HandleSdlEvent(event);
    if (auto input = TranslateSdlEvent(event, windowSize, screenSize)) {
        m_state.Queue(*input);
    }
}

void InputService::PumpSdlEvents() {
    RenderService* render = RenderService::Current();
    // Without a renderer there is nothing to poll, but BeginFrame still runs and applies injected
    // input.
    if (!render) {
        return;
    }
    RenderDevice& device = render->Device();
    const glm::vec2 screen(device.Size());
    // Window units can differ from device pixels on high-density displays, so both sizes are
    // passed on. With no window they are equal.
    glm::vec2 window = screen;
    if (SDL_Window* sdlWindow = device.Window()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        window = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    device.PollEvents([&](const SDL_Event& event) { HandleSdlEvent(event, window, screen); });
}

} // namespace sudsy
