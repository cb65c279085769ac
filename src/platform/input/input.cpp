/*
 * Static front to the input state owned by the running engine's InputService. Each call finds the
 * state afresh through Engine::Current(), so nothing is kept when the engine changes. Queries read
 * that state directly, while the Inject functions only queue, so their effect is not visible to a
 * query made right after them in the same frame.
 */
#include "platform/input/input.h"

#include "platform/input/input_service.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace sudsy {
namespace {

// Used by every query and injection, so each of them must cope with nullptr. Code that merely
// wants to know whether input exists calls State(), which does not log.
InputState* StateOrLog() {
    InputState* state = Input::State();
    if (!state) {
        // One flag for the whole process: a second engine without an input service adds no further
        // line.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error("Input was used without an input service; it reads as released");
        }
    }
    return state;
}

} // namespace

InputState* Input::State() {
    Engine* engine = Engine::Current();
    InputService* service = engine ? engine->GetService<InputService>() : nullptr;
    return service ? &service->State() : nullptr;
}

glm::vec2 Input::PointerPosition() {
    const InputState* state = StateOrLog();
    return state ? state->PointerPosition() : glm::vec2(0.0f);
}

glm::vec3 Input::MousePosition() {
    return glm::vec3(PointerPosition(), 0.0f);
}

bool Input::GetMouseButtonDown(int button) {
    // Fetched before the button is compared, so a missing service is reported for other buttons
    // too.
    const InputState* state = StateOrLog();
    return button == 0 && state && state->PointerPressedThisFrame();
}

bool Input::GetMouseButton(int button) {
    const InputState* state = StateOrLog();
    return button == 0 && state && state->PointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* state = StateOrLog();
    return button == 0 && state && state->PointerReleasedThisFrame();
}

bool Input::GetKeyDown(Key key) {
    const InputState* state = StateOrLog();
    return state && state->KeyDown(key);
}

bool Input::GetKey(Key key) {
    const InputState* state = StateOrLog();
    return state && state->KeyHeld(key);
}

bool Input::GetKeyUp(Key key) {
    const InputState* state = StateOrLog();
    return state && state->KeyUp(key);
}

float Input::GetAxis(std::string_view name) {
    const InputState* state = StateOrLog();
    return state ? state->Axis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const InputState* state = StateOrLog();
    return state ? state->AxisRaw(name) : 0.0f;
}

void Input::InjectPointerDown(glm::vec2 position, int pointerId) {
    // The state keeps the order of the queue, so a down, a move and an up injected in turn make a
    // drag.
    if (InputState* state = StateOrLog()) {
        state->Queue(PointerInput{PointerAction::Down, position, pointerId});
    }
}

void Input::InjectPointerMove(glm::vec2 position, int pointerId) {
    if (InputState* state = StateOrLog()) {
        state->Queue(PointerInput{PointerAction::Move, position, pointerId});
    }
}

void Input::InjectPointerUp(glm::vec2 position, int pointerId) {
    if (InputState* state = StateOrLog()) {
        state->Queue(PointerInput{PointerAction::Up, position, pointerId});
    }
}

// The zero vector is only a filler: the final false sets this apart from a release at (0, 0), and
// the pointer is let go where it is. It names kPrimaryPointer, while the overloads with a position
// default to kMousePointer.
void Input::InjectPointerUp() {
    if (InputState* state = StateOrLog()) {
        state->Queue(PointerInput{PointerAction::Up, glm::vec2(0.0f), kPrimaryPointer, false});
    }
}

void Input::InjectKey(Key key, bool down) {
    if (InputState* state = StateOrLog()) {
        state->Queue(KeyInput{key, down});
    }
}

} // namespace sudsy
