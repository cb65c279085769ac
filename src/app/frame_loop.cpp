/*
 * Starts the renderer for a run, then paces the engine and measures it. Each Tick takes a frame
 * time from NextFrameTime, hands it to the engine, adds it to the run time and saves the
 * screenshots that have come due. Run time and frame count move only after the engine's tick, so
 * the earlier steps can tell the first frame and the second a tick began at. Finish belongs after
 * the last Tick.
 */
#include "app/frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "platform/log/log.h"
#include "platform/render/render_service.h"
#include "platform/scene/engine.h"

namespace sudsy {
namespace {

// A stall (a dragged window, a breakpoint) is not replayed as one huge step.
constexpr double kMaxRealFrame = 0.25;
constexpr double kMinRealFrame = 1.0 / 60.0;

} // namespace

RenderService* InstallRenderForRun(Engine& engine, const AppOptions& options) {
    RenderOptions render;
    render.headless = options.headless;
    render.fullscreen = options.fullscreen;
    render.width = options.width;
    render.height = options.height;
    std::string error;
    RenderService* service = InstallRenderService(engine, render, error);
    if (service != nullptr) {
        service->SetSafeInsets({options.safeLeft, options.safeTop, options.safeRight, options.safeBottom});
    }
    if (service == nullptr) {
        // One line on stderr, whatever the log settings.
        std::cerr << error << std::endl;
    }
    return service;
}

FrameLoop::FrameLoop(Engine& engine, RenderService* render, const AppOptions& options)
    : m_engine(engine), m_render(render),
      m_realTime(!options.headless && options.script.empty() && render != nullptr && !render->Device().Headless()),
      m_fixedDt(options.fixedDt > 0.0 ? options.fixedDt : 1.0 / 60.0), m_screenshotDir(options.screenshotDir),
      m_screenshotEvery(options.screenshotEvery), m_last(std::chrono::steady_clock::now()),
      m_frameStats(options.frameStats) {
    // Written as a negated comparison so that NaN is dropped too. A zero or negative interval
    // would never move the next screenshot time forward, and the loop in Tick would not end.
    if (m_screenshotEvery && !(*m_screenshotEvery > 0.0)) {
        m_screenshotEvery.reset();
    }
    if (m_screenshotEvery) {
        m_nextScreenshot = *m_screenshotEvery;
    }
    if (m_render != nullptr) {
        m_render->SetScreenshotDir(m_screenshotDir);
    }
}

double FrameLoop::NextFrameTime() {
    if (!m_realTime) {
        return m_fixedDt;
    }
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - m_last).count();
    if (m_frames == 0) {
        // Nothing to pace before the first frame: show it at once.
        m_last = now;
        return kMinRealFrame;
    }
    // With 5 ms gone since the last frame this sleeps about 11.7 ms. The clock is read again
    // because a sleep may overrun, and the engine should get the time that really passed.
    if (dt < kMinRealFrame) {
        // Vsync normally paces the loop; without it (a software renderer) do not spin.
        std::this_thread::sleep_for(std::chrono::duration<double>(kMinRealFrame - dt));
        now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - m_last).count();
    }
    m_last = now;
    return std::min(dt, kMaxRealFrame);
}

void FrameLoop::Tick() {
    const double dt = NextFrameTime();
    // Taken after NextFrameTime, so the pacing sleep does not count as tick time.
    const auto started = std::chrono::steady_clock::now();
    m_engine.Tick(dt);
    if (m_frameStats) {
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (m_frames == 0) {
            m_firstTick = took;
        } else {
            // Compared before Add, which raises Worst itself. m_elapsed does not hold this frame's
            // time yet, so it is the game second the tick began at.
            if (took > m_tickStats.Worst()) {
                m_worstAt = m_elapsed;
            }
            m_tickStats.Add(took);
        }
    }
    if (m_frameStats && m_frames == 0) {
        Log::Info("First frame drawn");
    }
    m_elapsed += dt;
    ++m_frames;
    // The tolerance absorbs rounding in the summed frame times. A frame longer than the interval
    // saves several files of the same picture: at 0.1 s, a first frame of 0.25 s saves the shots
    // due at 0.1 and 0.2.
    while (m_screenshotEvery && m_elapsed >= m_nextScreenshot - 1e-9) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%04d.png", ++m_screenshotCount);
        Shoot(name);
        m_nextScreenshot += *m_screenshotEvery;
    }
}

void FrameLoop::Finish() {
    Shoot("last.png");
    // The first tick is not in m_tickStats, so a run of one frame prints no statistics.
    if (!m_frameStats || m_tickStats.Count() == 0) {
        return;
    }
    // The first tick is added back because m_elapsed includes its frame time.
    const double wall = m_tickStats.Total() + m_firstTick;
    char line[320];
    std::snprintf(line, sizeof line,
                  "Frame stats: %lld frames, %.1f game s in %.2f wall s of ticks (%.1f game s per wall s), "
                  "median frame %.3f ms, 99th percentile %.2f ms, worst %.2f ms (at %.2f game s), first %.2f ms",
                  static_cast<long long>(m_frames), m_elapsed, wall, wall > 0.0 ? m_elapsed / wall : 0.0,
                  m_tickStats.Median() * 1000.0, m_tickStats.Quantile(0.99) * 1000.0, m_tickStats.Worst() * 1000.0,
                  m_worstAt, m_firstTick * 1000.0);
    Log::Info(line);
    if (m_render != nullptr && !m_render->Device().Headless()) {
        RenderDevice& device = m_render->Device();
        std::snprintf(line, sizeof line, "Texture memory: art %.1f MB, text %.1f MB",
                      static_cast<double>(device.Assets().TextureBytes()) / (1 << 20),
                      static_cast<double>(device.Text().Bytes()) / (1 << 20));
        Log::Info(line);
    }
}

void FrameLoop::Shoot(const std::string& name) {
    if (m_render == nullptr || m_screenshotDir.empty()) {
        return;
    }
    // A failed screenshot is logged and the run goes on.
    if (const std::string error = m_render->Screenshot(name); !error.empty()) {
        Log::Error(error);
    }
}

} // namespace sudsy
