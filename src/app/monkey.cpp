#include "app/monkey.h"

#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

constexpr Key kKeys[] = {Key::Escape, Key::Escape, Key::Space, Key::LeftArrow, Key::RightArrow};
// How often the tester reports how much memory the game holds, to show whether it stays flat.
constexpr std::int64_t kMemoryReportEvery = 2000;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

glm::vec2 MonkeyTester::PickTarget() const {
    const glm::vec2 screen(Camera::ScreenSize());
    const glm::vec2 anywhere(Random::Range(0.0f, screen.x), Random::Range(0.0f, screen.y));
    Engine* engine = Engine::Current();
    if (engine == nullptr || Random::Range(0, 2) == 0) {
        return anywhere;
    }
    std::vector<glm::vec3> touchable;
    engine->GetWorld().ForEachObject([&](GameObject& object) {
        if (object.ActiveInHierarchy() &&
            (object.GetComponent<Selectable>() != nullptr || object.GetComponent<EventTrigger>() != nullptr)) {
            touchable.push_back(object.GetTransform().Position());
        }
        return true;
    });
    if (touchable.empty()) {
        return anywhere;
    }
    const glm::vec3 world = touchable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(touchable.size())))];
    return glm::vec2(Camera::MainView().WorldToScreen(world));
}

void MonkeyTester::StartGesture() {
    --m_eventsLeft;
    ++m_sent;
    if (m_sent % kMemoryReportEvery == 0) {
        Log::Info("Monkey: " + std::to_string(m_sent) + " events, " + std::to_string(ResidentKilobytes() / 1024) +
                  " MB resident");
    }
    const int kind = Random::Range(0, 10);
    if (kind < 1) {
        const Key key = kKeys[Random::Range(0, static_cast<int>(std::size(kKeys)))];
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        return;
    }
    m_position = PickTarget();
    Input::InjectPointerDown(m_position);
    if (kind < 6) {
        m_gestureFrames = 1;  // a tap: released in the next frame
        m_step = glm::vec2(0.0f);
        return;
    }
    // A drag towards a random point (often something touchable), over a few to many frames.
    m_gestureFrames = Random::Range(3, 60);
    m_step = (PickTarget() - m_position) / static_cast<float>(m_gestureFrames);
}

void MonkeyTester::PlatformEvents() {
    if (m_gestureFrames > 0) {
        if (--m_gestureFrames == 0) {
            Input::InjectPointerUp(m_position);
            m_idleFrames = Random::Range(0, 8);
            return;
        }
        m_position += m_step;
        Input::InjectPointerMove(m_position);
        return;
    }
    if (m_idleFrames > 0) {
        --m_idleFrames;
        return;
    }
    if (m_eventsLeft > 0) {
        StartGesture();
    }
}

} // namespace sudsy
