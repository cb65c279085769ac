#pragma once

#include <cstdint>

namespace sudsy {

// The running engine's clock, for components. Seconds throughout.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();
    static double RealTimeSinceStart();
    static double TimeSinceSceneLoad();
    static float TimeScale();
    // 0 freezes scaled waits, tweens and physics steps; real-time waits and UI fades go on.
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

} // namespace sudsy
