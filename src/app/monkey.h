#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/engine_service.h"

namespace sudsy {

// The monkey tester: sends random taps, drags and key presses (the Back key among them) to whatever scene is
// running, as a child hammering the screen would. Half of the taps and drags start on something that takes
// touches, so it gets through the game's scenes rather than only tapping the background.
class MonkeyTester : public EngineService {
public:
    explicit MonkeyTester(std::int64_t events) : m_eventsLeft(events) {}

    void PlatformEvents() override;
    // Every event sent and every gesture finished.
    bool Finished() const { return m_eventsLeft <= 0 && m_gestureFrames == 0; }
    std::int64_t EventsSent() const { return m_sent; }

private:
    void StartGesture();
    glm::vec2 PickTarget() const;

    std::int64_t m_eventsLeft;
    std::int64_t m_sent = 0;
    int m_gestureFrames = 0;
    int m_idleFrames = 0;
    glm::vec2 m_position{0.0f};
    glm::vec2 m_step{0.0f};
};

} // namespace sudsy
