#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/app_options.h"
#include "app/frame_time_stats.h"

namespace sudsy {

class Engine;
class RenderService;

// Starts the render device a run asks for (a window, or the off-screen target with --headless) and adds its
// service to the engine. Without a display (and not headless) it prints one line saying so and how to run
// headless; nullptr then, and the run should exit 2.
RenderService* InstallRenderForRun(Engine& engine, const AppOptions& options);

// Drives Engine::Tick; construct it just before the first frame. A window runs in real time (the measured frame
// time, paced by vsync, at most 60 frames a second); headless runs and scripted runs step by the fixed frame time,
// headless as fast as it goes. With --screenshot-dir it saves what the player sees into that folder (which also
// takes relative RenderService::Screenshot paths): every --screenshot-every seconds of run time ("shot-0001.png",
// ...) and at the end of the run ("last.png").
class FrameLoop {
public:
    FrameLoop(Engine& engine, RenderService* render, const AppOptions& options);

    void Tick();
    // Run time so far, seconds (the sum of the frame times given to the engine).
    double Elapsed() const { return m_elapsed; }
    std::int64_t Frames() const { return m_frames; }
    // The end-of-run screenshot, and with `--frame-stats` a line on how fast the frames went.
    void Finish();

private:
    double NextFrameTime();
    void Shoot(const std::string& name);

    Engine& m_engine;
    RenderService* m_render;
    bool m_realTime;
    double m_fixedDt;
    std::filesystem::path m_screenshotDir;
    std::optional<double> m_screenshotEvery;
    double m_nextScreenshot = 0.0;
    int m_screenshotCount = 0;
    double m_elapsed = 0.0;
    std::int64_t m_frames = 0;
    std::chrono::steady_clock::time_point m_last;
    bool m_frameStats;
    // Wall seconds the engine ticks took, with `--frame-stats`.
    FrameTimeStats m_tickStats;
    // The first tick (it loads the first scene) is kept apart from the others, which a slow one is matched to what
    // the game did then by: the game second it began at.
    double m_firstTick = 0.0;
    double m_worstAt = 0.0;
};

} // namespace sudsy
