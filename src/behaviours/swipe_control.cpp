/*
 * Turns a press and release of the pointer into at most one of four direction events. Update
 * stores the press point, waits across frames for the release, and then normalises the difference
 * and tests it against each direction. Report applies the flag and listener checks.
 */
#include "behaviours/swipe_control.h"

#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void SwipeControl::describe(TypeInfo<SwipeControl>& t) {
    t.field("Left", &SwipeControl::Left, false)
        .doc("reports swipes to the left")
        .field("Right", &SwipeControl::Right, false)
        .doc("reports swipes to the right")
        .field("Up", &SwipeControl::Up, false)
        .doc("reports swipes up")
        .field("Down", &SwipeControl::Down, false)
        .doc("reports swipes down")
        .field("isDetecting", &SwipeControl::isDetecting, true)
        .doc("watches the pointer at all")
        .field("SwipeLeft", &SwipeControl::SwipeLeft)
        .doc("fired on a swipe to the left")
        .field("SwipeRight", &SwipeControl::SwipeRight)
        .doc("fired on a swipe to the right")
        .field("SwipeUp", &SwipeControl::SwipeUp)
        .doc("fired on a swipe up")
        .field("SwipeDown", &SwipeControl::SwipeDown)
        .doc("fired on a swipe down")
        .about("Reports swipes of the primary pointer: from its press to its release, normalised, a direction counts "
               "when its own component points that way and the other lies strictly inside (-0.5, 0.5) (so a 45-degree "
               "swipe is none). Each direction fires its event only when its flag is set and the event has an entry.");
}

void SwipeControl::Update() {
    if (!isDetecting) {
        return;
    }
    const InputState* input = Input::State();
    if (!input) {
        return;
    }
    // The recorded press and release points: a quick flick may go down and up within one frame.
    if (input->PointerPressedThisFrame()) {
        firstPressPos = input->PressPosition();
    }
    // Tested after the press, so that a flick within one frame is measured from its own press
    // point.
    if (!input->PointerReleasedThisFrame()) {
        return;
    }
    secondPressPos = input->ReleasePosition();
    const glm::vec2 swipe = secondPressPos - firstPressPos;
    // A tap without movement has no direction, and normalising a zero vector would divide by zero.
    // There is no other minimum length.
    if (swipe == glm::vec2(0.0f)) {
        return;
    }
    currentSwipe = glm::normalize(swipe);
    const glm::vec2 s = currentSwipe;
    // A drag of (10, 40) normalises to about (0.24, 0.97) and counts as up; (30, 40) gives (0.6,
    // 0.8) and matches nothing. The limit of 0.5 allows just under 30 degrees off the axis, so two
    // directions cannot match together.
    if (s.y > 0.0f && s.x > -0.5f && s.x < 0.5f) {
        Report(Up, SwipeUp);
    }
    if (s.y < 0.0f && s.x > -0.5f && s.x < 0.5f) {
        Report(Down, SwipeDown);
    }
    if (s.x < 0.0f && s.y > -0.5f && s.y < 0.5f) {
        Report(Left, SwipeLeft);
    }
    if (s.x > 0.0f && s.y > -0.5f && s.y < 0.5f) {
        Report(Right, SwipeRight);
    }
}

void SwipeControl::Report(bool wanted, Event& event) {
    if (wanted && event.listenerCount() > 0) {
        event.Invoke();
    }
}

} // namespace sudsy
