#include "app/monkey.h"

#include <cmath>
#include <string>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// How often the tester reports how much memory the game holds, to show whether it stays flat.
constexpr std::int64_t kMemoryReportEvery = 2000;
constexpr Key kPlayKeys[] = {Key::Space, Key::LeftArrow, Key::RightArrow};

bool Chance(float share) {
    return Random::Range(0.0f, 1.0f) < share;
}

} // namespace

glm::vec2 MonkeyTester::Anywhere() const {
    const glm::vec2 screen(Camera::ScreenSize());
    return {Random::Range(0.0f, screen.x - 1.0f), Random::Range(0.0f, screen.y - 1.0f)};
}

glm::vec2 MonkeyTester::Pick(const std::vector<glm::vec2>& points) const {
    if (points.empty()) {
        return Anywhere();
    }
    return points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
}

std::optional<glm::vec2> MonkeyTester::PickPressable() {
    const std::vector<glm::vec2>& buttons = m_targets.Pressable();
    if (buttons.empty()) {
        return Anywhere();
    }
    const auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(buttons.size())));
    const std::string& path = m_targets.PressablePaths()[index];
    if (!m_waysOut.Allows(path)) {
        return std::nullopt;
    }
    m_waysOut.Pressed(path, m_frame);
    return buttons[index];
}

void MonkeyTester::Idle(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_steps.push_back({Step::Kind::Idle});
    }
}

void MonkeyTester::Tap(glm::vec2 at, int gapFrames) {
    m_steps.push_back({Step::Kind::Down, at});
    m_steps.push_back({Step::Kind::Up, at});
    Idle(gapFrames);
}

void MonkeyTester::Hold(glm::vec2 at) {
    m_steps.push_back({Step::Kind::Down, at});
    Idle(Random::Range(30, 181));
    m_steps.push_back({Step::Kind::Up, at});
}

void MonkeyTester::PressKey(Key key, int frames) {
    m_steps.push_back({Step::Kind::KeyDown, {}, key});
    Idle(frames);
    m_steps.push_back({Step::Kind::KeyUp, {}, key});
}

void MonkeyTester::Drag(glm::vec2 from) {
    // Mostly to where things are dropped or rubbed: a numbered slot, a coating, any object, a button; else anywhere.
    const float where = Random::Range(0.0f, 1.0f);
    glm::vec2 to = where < 0.3f    ? Pick(m_targets.NumberedPlaces())
                   : where < 0.55f ? Pick(m_targets.Coatings())
                   : where < 0.75f ? Pick(m_targets.Places())
                   : where < 0.85f ? Pick(m_targets.Pressable())
                                   : Anywhere();
    m_steps.push_back({Step::Kind::Down, from});
    MoveTo(from, to, Random::Range(3, 61));
    if (Chance(0.5f)) {
        // Scrubs round and round, as a child does with a sponge, and on over the coatings nearby.
        for (int spots = Random::Range(1, 7); spots > 0; --spots) {
            const float radius = Random::Range(10.0f, 150.0f);
            const float turnsPerFrame = Random::Range(0.02f, 0.15f);
            const int frames = Random::Range(20, 121);
            for (int i = 1; i <= frames; ++i) {
                const float angle = 6.2831853f * turnsPerFrame * static_cast<float>(i);
                m_steps.push_back({Step::Kind::Move, to + radius * glm::vec2(std::cos(angle), std::sin(angle) * 0.6f)});
            }
            if (spots > 1) {
                const glm::vec2 next = Pick(m_targets.Coatings());
                MoveTo(m_steps.back().at, next, Random::Range(5, 30));
                to = next;
            }
        }
    }
    m_steps.push_back({Step::Kind::Up, m_steps.back().at});
}

void MonkeyTester::MoveTo(glm::vec2 from, glm::vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        m_steps.push_back(
            {Step::Kind::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
    }
}

void MonkeyTester::StartGesture() {
    --m_eventsLeft;
    ++m_sent;
    m_report.Event();
    m_waysOut.Event();
    if (m_sent == m_warmUpEvents) {
        m_report.Warm();
    }
    if (m_sent % kMemoryReportEvery == 0) {
        Log::Info("Monkey: " + std::to_string(m_sent) + " events, " +
                  std::to_string(MonkeyReport::ResidentKilobytes() / 1024) + " MB resident");
    }
    if (Random::Range(0.0f, 1.0f) < static_cast<float>(m_backShare)) {
        PressKey(Key::Escape, 0);
        return;
    }
    m_targets.Scan();
    // Where there are things to drag, mostly drags; elsewhere mostly taps. Shares of the gestures, summed up:
    // tap a button, tap anywhere, quick repeats, a long hold, drag something, sweep from anywhere; the rest keys.
    const bool draggables = !m_targets.Draggable().empty();
    const float tapButton = draggables ? 0.18f : 0.40f;
    const float tapAnywhere = tapButton + 0.06f;
    const float repeats = tapAnywhere + 0.06f;
    const float hold = repeats + 0.08f;
    const float drag = hold + (draggables ? 0.52f : 0.20f);
    const float sweep = drag + 0.05f;
    const float kind = Random::Range(0.0f, 1.0f);
    if (kind < hold) {
        // Taps and holds: a button for a tap on one, mostly for repeats and holds, never for a tap anywhere.
        const bool onButton = kind < tapButton || Chance(kind < tapAnywhere ? 0.0f : kind < repeats ? 0.8f : 0.7f);
        const std::optional<glm::vec2> at = onButton ? PickPressable() : std::optional<glm::vec2>(Anywhere());
        if (!at) {
            // Instead of a way out of the scene, a drag.
            Drag(Pick(m_targets.Draggable()));
        } else if (kind < tapAnywhere) {
            Tap(*at, 0);
        } else if (kind < repeats) {
            // Quick repeats on one spot, as an impatient finger does.
            for (int taps = Random::Range(2, 6); taps > 0; --taps) {
                Tap(*at, Random::Range(0, 4));
            }
        } else {
            Hold(*at);
        }
    } else if (kind < drag) {
        Drag(Pick(m_targets.Draggable()));
    } else if (kind < sweep) {
        Drag(Anywhere());
    } else {
        PressKey(kPlayKeys[Random::Range(0, static_cast<int>(std::size(kPlayKeys)))], Random::Range(1, 91));
    }
    Idle(Random::Range(0, 8));
}

void MonkeyTester::PlatformEvents() {
    ++m_frame;
    m_scene = SceneManager::ActiveSceneName();
    m_report.Frame(m_scene);
    m_waysOut.SceneIs(m_scene, m_frame);
    if (m_steps.empty() && m_eventsLeft > 0) {
        StartGesture();
    }
    if (m_steps.empty()) {
        return;
    }
    const Step step = m_steps.front();
    m_steps.pop_front();
    switch (step.kind) {
    case Step::Kind::Down:
        Input::InjectPointerDown(step.at);
        break;
    case Step::Kind::Move:
        Input::InjectPointerMove(step.at);
        break;
    case Step::Kind::Up:
        Input::InjectPointerUp(step.at);
        break;
    case Step::Kind::KeyDown:
        Input::InjectKey(step.key, true);
        break;
    case Step::Kind::KeyUp:
        Input::InjectKey(step.key, false);
        break;
    case Step::Kind::Idle:
        break;
    }
}

} // namespace sudsy
