#pragma once

#include <cstdint>

namespace sudsy {

// The engine's time. Scaled time stands still at time scale 0; real time always runs.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // The longest frame the game advances by in one go (a stall does not make things jump further).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    void BeginFrame(double realDeltaSeconds);
    // Inside fixed steps DeltaTime reads as the fixed step.
    void SetInFixedStep(bool inFixedStep) { m_inFixedStep = inFixedStep; }
    void SceneLoaded() { m_sceneLoadTime = m_time; }

    float DeltaTime() const { return m_inFixedStep ? kFixedDeltaTime * m_timeScale : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double TimeSinceStart() const { return m_time; }
    double RealTimeSinceStart() const { return m_realTime; }
    double TimeSinceSceneLoad() const { return m_time - m_sceneLoadTime; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return m_frame; }

private:
    double m_time = 0.0;
    double m_realTime = 0.0;
    double m_sceneLoadTime = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    std::uint64_t m_frame = 0;
    bool m_inFixedStep = false;
};

} // namespace sudsy
