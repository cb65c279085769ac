#include "platform/scene/engine.h"

#include "platform/log/log.h"
#include "platform/net/main_thread_queue.h"

namespace sudsy {
namespace {
Engine* g_engine = nullptr;
// Steps beyond this in one frame are dropped: a long stall must not snowball into ever longer frames.
constexpr int kMaxFixedStepsPerFrame = 8;
} // namespace

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    m_previous = g_engine;
    m_previousWorld = World::Current();
    g_engine = this;
    World::SetCurrent(&m_world);
    m_world.onComponentDeactivated = [this](Component& component) { m_routines.StopAll(component); };
    m_world.onComponentDestroyed = [this](Component& component) { m_scheduler.Cancel(component); };
}

Engine::~Engine() {
    m_routines.StopEverything();
    m_world.DestroyEverything();
    m_services.clear();
    g_engine = m_previous;
    World::SetCurrent(m_previousWorld);
}

Engine* Engine::Current() {
    return g_engine;
}

void Engine::ForEachService(void (EngineService::*hook)()) {
    for (std::size_t i = 0; i < m_services.size(); ++i) {
        (m_services[i].get()->*hook)();
    }
}

void Engine::PrepareScene(const std::filesystem::path& file) {
    for (const auto& service : m_services) {
        service->PrepareScene(file);
    }
}

void Engine::Tick(double realDeltaSeconds) {
    m_clock.BeginFrame(realDeltaSeconds);
    m_scheduler.SetNow(m_clock.TimeSinceStart());
    m_routines.BeginFrame(m_clock.TimeSinceStart(), m_clock.RealTimeSinceStart(), m_clock.FrameCount());

    ForEachService(&EngineService::PlatformEvents);
    // Work handed over from other threads: HTTP completions, ad SDK events (after the services, so what they post
    // in this phase arrives in this frame).
    MainThreadQueue::Get().Drain();

    m_fixedAccumulator += m_clock.DeltaTime();
    int steps = 0;
    // The small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (m_fixedAccumulator >= Clock::kFixedDeltaTime - 1e-6) {
        if (steps++ == kMaxFixedStepsPerFrame) {
            m_fixedAccumulator = 0.0;
            break;
        }
        m_fixedAccumulator -= Clock::kFixedDeltaTime;
        m_clock.SetInFixedStep(true);
        // The physics step and its contact callbacks first, so FixedUpdate reads the state they left; what
        // FixedUpdate sets (forces, motors) acts in the next step.
        for (auto& service : m_services) {
            service->FixedStep(Clock::kFixedDeltaTime);
        }
        m_world.RunFixedUpdate();
        m_clock.SetInFixedStep(false);
    }

    ForEachService(&EngineService::DispatchPointer);
    m_world.RunStartAndUpdate();
    m_scheduler.RunDue(m_clock.TimeSinceStart());
    m_routines.ResumeTimed();
    ForEachService(&EngineService::Animate);
    m_world.RunLateUpdate();
    ForEachService(&EngineService::Render);

    m_routines.ResumeEndOfFrame();
    m_world.FlushDestroyed();
    m_scenes.ProcessPending();
}

} // namespace sudsy
