#pragma once

#include <array>
#include <deque>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

namespace sudsy {

// The keys the game reads. Escape is also the Android Back key.
enum class Key { Escape, Space, LeftArrow, RightArrow, A, D };
inline constexpr int kKeyCount = 6;

// Pointer ids: the mouse is kMousePointer, touch fingers are 0, 1, ...; kPrimaryPointer in an event stands for
// whichever pointer is primary when the event is applied.
inline constexpr int kMousePointer = -1;
inline constexpr int kPrimaryPointer = -2;

enum class PointerAction { Down, Move, Up };

// Positions are screen pixels with the origin at the bottom-left of the screen, y up (the convention of
// Camera::ScreenToWorldPoint).
struct PointerInput {
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};
    int pointerId = kMousePointer;
    // False: at wherever the pointer is when the event is applied.
    bool hasPosition = true;
};

struct KeyInput {
    Key key = Key::Escape;
    bool down = true;
};

// Lets go of every key and of the pointer (the window lost focus, a touch was cancelled).
struct ReleaseAllInput {};

using InputEvent = std::variant<PointerInput, KeyInput, ReleaseAllInput>;

// The state of the one primary pointer and the keys, frame by frame. Raw events (from SDL, a script, a test)
// are queued and applied at the start of the next frame; what was pressed or released in a frame reads as such
// for that whole frame.
//
// Primary pointer: the first pointer (mouse or finger) that goes down while none is held. Until it goes up, every
// other pointer is ignored, so a second finger never steals a drag. A frame carries at most one press and one
// release of it: events after a release (a second tap in the same frame) wait for the next frame, so every
// press is seen.
class InputState {
public:
    void Queue(const InputEvent& event) { m_queue.push_back(event); }
    // Clears the this-frame flags, applies the waiting events and moves the smoothed axis on by `unscaledDt`.
    void BeginFrame(float unscaledDt);
    // Forgets everything (a new engine, a test).
    void Reset();

    glm::vec2 PointerPosition() const { return m_position; }
    // Puts the pointer somewhere at once, without an event (a cancelled drag goes back to where it began).
    void WarpPointer(glm::vec2 position) { m_position = position; }
    // Movement of the pointer since the previous frame.
    glm::vec2 PointerDelta() const { return m_position - m_previousPosition; }
    bool PointerHeld() const { return m_held; }
    bool PointerPressedThisFrame() const { return m_pressed; }
    bool PointerReleasedThisFrame() const { return m_released; }
    // Where the pointer was when it was pressed and released this frame (both may happen in one frame).
    glm::vec2 PressPosition() const { return m_pressPosition; }
    glm::vec2 ReleasePosition() const { return m_releasePosition; }
    // The id of the held primary pointer, or of the last one when none is held.
    int PrimaryPointerId() const { return m_primaryId; }

    bool KeyHeld(Key key) const { return m_keys[Index(key)].held; }
    bool KeyDown(Key key) const { return m_keys[Index(key)].down; }
    bool KeyUp(Key key) const { return m_keys[Index(key)].up; }

    // "Horizontal": left arrow or A is -1, right arrow or D is +1. The raw value jumps; the smoothed one moves
    // towards it at kAxisSensitivity per second, falls back to 0 at kAxisGravity per second and snaps to 0 first
    // when the direction reverses. Unknown axis names read 0.
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;

    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

private:
    struct KeyFlags {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static constexpr int Index(Key key) { return static_cast<int>(key); }
    // False when the event must wait for the next frame.
    bool Apply(const PointerInput& input);
    bool Apply(const KeyInput& input);
    bool Apply(const ReleaseAllInput& input);
    float HorizontalRaw() const;

    std::deque<InputEvent> m_queue;
    glm::vec2 m_position{0.0f};
    glm::vec2 m_previousPosition{0.0f};
    glm::vec2 m_pressPosition{0.0f};
    glm::vec2 m_releasePosition{0.0f};
    int m_primaryId = kMousePointer;
    bool m_held = false;
    bool m_pressed = false;
    bool m_released = false;
    std::array<KeyFlags, kKeyCount> m_keys{};
    float m_horizontal = 0.0f;
};

} // namespace sudsy
