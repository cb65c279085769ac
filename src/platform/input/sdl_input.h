#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/input/input_state.h"

union SDL_Event;

namespace sudsy {

// Turns one SDL event into input for InputState, or nothing for events input does not use.
// `windowSize` is the window in SDL's event coordinates, `screenSize` the drawn pixels; positions come out in
// screen pixels with y up. Mouse events that SDL makes up from touches are dropped (the finger events count).
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize);

} // namespace sudsy
