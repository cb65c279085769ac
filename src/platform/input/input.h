#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/input_state.h"

namespace sudsy {

// What components read of the running engine's input (its InputService), and how scripts, tests and the monkey
// tester feed it. Screen pixels with the origin at the bottom-left, y up. Button 0 is the primary pointer (the
// left mouse button or the first finger down); other buttons read as never pressed. Without an engine or an input
// service everything reads as released and injections are dropped (logged once).
class Input {
public:
    static glm::vec2 PointerPosition();
    // Unity's mousePosition: (x, y, 0).
    static glm::vec3 MousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // "Horizontal" (arrows, A/D): smoothed and raw, -1..1. See InputState::Axis.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Synthetic input, applied at the start of the next frame in the order given.
    static void InjectPointerDown(glm::vec2 position, int pointerId = kMousePointer);
    static void InjectPointerMove(glm::vec2 position, int pointerId = kMousePointer);
    static void InjectPointerUp(glm::vec2 position, int pointerId = kMousePointer);
    // Up where the pointer is now.
    static void InjectPointerUp();
    static void InjectKey(Key key, bool down);

    // The running engine's state, or nullptr.
    static InputState* State();
};

} // namespace sudsy
