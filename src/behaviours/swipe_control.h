#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Reports swipes of the primary pointer: from its press to its release, normalised, a direction counts when its
// own component points that way and the other lies strictly inside (-0.5, 0.5) (so a 45-degree swipe is none).
// Each direction fires its event only when its flag is set and the event has an entry.
class SwipeControl : public Component {
public:
    static void describe(TypeInfo<SwipeControl>& t);

    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
    bool isDetecting = true;
    Event SwipeLeft;
    Event SwipeRight;
    Event SwipeUp;
    Event SwipeDown;

    // State, screen pixels: where the pointer went down and up, and the normalised swipe.
    glm::vec2 firstPressPos{0.0f};
    glm::vec2 secondPressPos{0.0f};
    glm::vec2 currentSwipe{0.0f};

    void Update() override;

private:
    static void Report(bool wanted, Event& event);
};

} // namespace sudsy
