#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/monkey_report.h"
#include "app/monkey_targets.h"
#include "app/monkey_ways_out.h"
#include "platform/input/input_state.h"
#include "platform/scene/engine_service.h"

namespace sudsy {

// The monkey tester: plays the running game as a child hammering the screen would, and goes deep. Taps mostly land
// on live buttons, drags mostly start on something draggable and end on a place in the scene or rub about it,
// with long holds, quick repeated taps, held keys and, rarely, Back (which asks whether to quit). Targets are
// found afresh from the live scene before every gesture (MonkeyTargets), so every scene is played the same way;
// a scene with things to drag gets mostly drags, and buttons that lead out of a scene are learned and pressed
// rarely for a while after it comes (MonkeyWaysOut), so that it stays to play. One gesture is one event.
class MonkeyTester : public EngineService {
public:
    // `backShare`: the share of events that press Back, 0 to 1.
    MonkeyTester(std::int64_t events, double backShare)
        : m_eventsLeft(events), m_warmUpEvents(events / 10), m_backShare(backShare) {}

    void PlatformEvents() override;
    // Every event sent and every gesture finished.
    bool Finished() const { return m_eventsLeft <= 0 && m_steps.empty(); }
    std::int64_t EventsSent() const { return m_sent; }
    MonkeyReport& Report() { return m_report; }

private:
    // One frame of a gesture.
    struct Step {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Idle } kind;
        glm::vec2 at{0.0f};
        Key key = Key::Escape;
    };

    void StartGesture();
    void Tap(glm::vec2 at, int gapFrames);
    void Drag(glm::vec2 from);
    // Moves the pointer on a straight line over `frames` frames.
    void MoveTo(glm::vec2 from, glm::vec2 to, int frames);
    void Hold(glm::vec2 at);
    void PressKey(Key key, int frames);
    void Idle(int frames);
    glm::vec2 Anywhere() const;
    glm::vec2 Pick(const std::vector<glm::vec2>& points) const;
    // A button to press (noted as pressed; anywhere when there is none), or none instead of a way out.
    std::optional<glm::vec2> PickPressable();

    std::int64_t m_eventsLeft;
    // After this many events memory should hold steady (MonkeyReport::Warm).
    std::int64_t m_warmUpEvents;
    double m_backShare;
    std::int64_t m_sent = 0;
    std::deque<Step> m_steps;
    std::int64_t m_frame = 0;
    std::string m_scene;
    MonkeyTargets m_targets;
    MonkeyWaysOut m_waysOut;
    MonkeyReport m_report;
};

} // namespace sudsy
