/*
 * Forwards static time queries to the running engine's clock. With no engine, reads come from an
 * idle clock that is never advanced, giving zero elapsed times and a scale of 1, and setting the
 * scale does nothing.
 */
#include "platform/time/time.h"

#include "platform/scene/engine.h"

namespace sudsy {
namespace {
const Clock* CurrentClock() {
    static const Clock idle;
    Engine* engine = Engine::Current();
    return engine ? &engine->GetClock() : &idle;
}
} // namespace

float Time::DeltaTime() { return CurrentClock()->DeltaTime(); }
float Time::UnscaledDeltaTime() { return CurrentClock()->UnscaledDeltaTime(); }
// Not scaled: at time scale 0.5 this stays 0.02, while DeltaTime inside a fixed step gives 0.01.
float Time::FixedDeltaTime() { return Clock::kFixedDeltaTime; }
double Time::TimeSinceStart() { return CurrentClock()->TimeSinceStart(); }
double Time::RealTimeSinceStart() { return CurrentClock()->RealTimeSinceStart(); }
double Time::TimeSinceSceneLoad() { return CurrentClock()->TimeSinceSceneLoad(); }
float Time::TimeScale() { return CurrentClock()->TimeScale(); }
std::uint64_t Time::FrameCount() { return CurrentClock()->FrameCount(); }

void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::Current()) {
        engine->GetClock().SetTimeScale(scale);
    }
}

} // namespace sudsy
