#pragma once

#include <glm/glm.hpp>

#include "platform/input/input_state.h"
#include "platform/scene/engine_service.h"

union SDL_Event;

namespace sudsy {

class Engine;

// Owns the engine's input state. In the platform-events phase it drains the render device's SDL events (when a
// window or off-screen device runs) into the state, then starts the input frame. Headless runs without SDL
// events see only injected input (Input::Inject..., scripts, tests).
class InputService : public EngineService {
public:
    InputState& State() { return m_state; }
    const InputState& State() const { return m_state; }

    void PlatformEvents() override;
    // Queues what one SDL event means for input; see TranslateSdlEvent.
    void HandleSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize);

private:
    void PumpSdlEvents();

    InputState m_state;
};

} // namespace sudsy
