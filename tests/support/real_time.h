#pragma once

#include <chrono>
#include <functional>

#include "support/test_world.h"

namespace sudsy::test {

// Steps frames until `done` holds or `seconds` of real time have passed; returns whether it held. For what the
// audio device does on the clock rather than per frame (a clip ends after its length in real time).
inline bool StepUntil(TestWorld& w, const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        w.Step();
    }
    return true;
}

} // namespace sudsy::test
