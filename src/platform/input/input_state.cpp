/*
 * Events wait in a queue, and BeginFrame feeds them in order to the Apply overload for their type
 * until one returns false. The refused event stays at the front with everything behind it, so
 * order survives across frames. The held flags persist between frames, while the pressed,
 * released, down and up flags last for one. The smoothed axis moves last, from the keys as they
 * stand once the events are applied.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace sudsy {

void InputState::Reset() {
    *this = InputState();
}

void InputState::BeginFrame(float unscaledDt) {
    m_pressed = false;
    m_released = false;
    // Taken before the events are applied, so PointerDelta covers all the movement they bring.
    m_previousPosition = m_position;
    for (auto& key : m_keys) {
        key.down = false;
        key.up = false;
    }
    while (!m_queue.empty()) {
        const bool applied = std::visit([this](const auto& input) { return Apply(input); }, m_queue.front());
        if (!applied) {
            break;
        }
        m_queue.pop_front();
    }

    const float target = HorizontalRaw();
    // Turning from 0.6 with a target of -1 gives a negative product, so the axis starts again at 0
    // and does not first slide back through the old direction.
    if (target != 0.0f && target * m_horizontal < 0.0f) {
        m_horizontal = 0.0f;
    }
    const float dt = std::max(unscaledDt, 0.0f);
    if (target == 0.0f) {
        const float fall = kAxisGravity * dt;
        // The clamp at 0 stops an overshoot: from 0.2 with a dt of 0.1 the fall is 0.3, and the
        // result is 0, not -0.1.
        m_horizontal = m_horizontal > 0.0f ? std::max(0.0f, m_horizontal - fall) : std::min(0.0f, m_horizontal + fall);
    } else {
        m_horizontal = std::clamp(m_horizontal + target * kAxisSensitivity * dt, -1.0f, 1.0f);
    }
}

bool InputState::Apply(const PointerInput& event) {
    // Anything after this frame's release waits, so the release is seen where it happened.
    if (m_released) {
        return false;
    }
    PointerInput input = event;
    if (input.pointerId == kPrimaryPointer) {
        // Resolved here and not when queued, because events ahead of this one may change which
        // pointer is held.
        input.pointerId = m_held ? m_primaryId : kMousePointer;
    }
    if (!input.hasPosition) {
        input.position = m_position;
    }
    switch (input.action) {
    case PointerAction::Down:
        if (m_held) {
            return true; // another finger while one is held: ignored
        }
        m_held = true;
        m_pressed = true;
        m_primaryId = input.pointerId;
        m_position = input.position;
        m_pressPosition = input.position;
        return true;
    case PointerAction::Move:
        // With nothing held only the mouse moves the position; a finger counts once its Down has
        // made it primary.
        if (m_held ? input.pointerId == m_primaryId : input.pointerId == kMousePointer) {
            m_position = input.position;
        }
        return true;
    case PointerAction::Up:
        if (!m_held || input.pointerId != m_primaryId) {
            return true;
        }
        m_held = false;
        m_released = true;
        m_position = input.position;
        m_releasePosition = input.position;
        return true;
    }
    return true;
}

bool InputState::Apply(const KeyInput& input) {
    KeyFlags& key = m_keys[Index(input.key)];
    if (input.down) {
        if (key.held) {
            return true; // a repeat while held is no new press
        }
        // Down, up, down in one frame: the first two are applied and the third waits, so down and
        // up keep describing one press.
        if (key.up) {
            return false; // a second press in one frame: next frame
        }
        key.held = true;
        key.down = true;
        return true;
    }
    if (key.up) {
        return false;
    }
    if (key.held) {
        key.held = false;
        key.up = true;
    }
    return true;
}

bool InputState::Apply(const ReleaseAllInput&) {
    if (m_held) {
        if (!Apply(PointerInput{PointerAction::Up, m_position, m_primaryId})) {
            return false;
        }
    }
    for (int i = 0; i < kKeyCount; ++i) {
        // A held key never has its up flag set, since a press after a release is refused, so this
        // release cannot be turned away and its result needs no check.
        if (m_keys[static_cast<std::size_t>(i)].held) {
            Apply(KeyInput{static_cast<Key>(i), false});
        }
    }
    return true;
}

float InputState::HorizontalRaw() const {
    const bool left = KeyHeld(Key::LeftArrow) || KeyHeld(Key::A);
    const bool right = KeyHeld(Key::RightArrow) || KeyHeld(Key::D);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

float InputState::Axis(std::string_view name) const {
    return name == "Horizontal" ? m_horizontal : 0.0f;
}

float InputState::AxisRaw(std::string_view name) const {
    return name == "Horizontal" ? HorizontalRaw() : 0.0f;
}

} // namespace sudsy
