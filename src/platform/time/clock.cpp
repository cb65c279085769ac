/*
 * Splits each frame's measured delta: real time takes all of it, scaled time a capped part
 * multiplied by the scale.
 */
#include "platform/time/clock.h"

#include <algorithm>

namespace sudsy {

void Clock::BeginFrame(double realDeltaSeconds) {
    const double real = std::max(0.0, realDeltaSeconds);
    m_realTime += real;
    m_unscaledDeltaTime = static_cast<float>(std::min(real, static_cast<double>(kMaxDeltaTime)));
    m_deltaTime = m_unscaledDeltaTime * m_timeScale;
    m_time += m_deltaTime;
    ++m_frame;
}

} // namespace sudsy
