#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sudsy {

// What `sudsy` was asked to do when it runs the game.
struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    // Size of the window, or of the off-screen picture when headless, in pixels.
    int width = 1280;
    int height = 720;
    // Pixels hidden at the left, top, right and bottom edges: a simulated notch or rounded corners.
    int safeLeft = 0;
    int safeTop = 0;
    int safeRight = 0;
    int safeBottom = 0;
    std::string scene = "splash";
    std::string prefsPath;
    std::string assetRoot;
    // The frame time of the headless loop; also the frame time of scripted runs.
    double fixedDt = 1.0 / 60.0;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::string script;
    std::optional<std::uint64_t> seed;
    bool debugLog = false;
    // The simulated ad networks, on top of the build settings: "fill=1,load-delay=2,auto-close=3,reward=finish".
    std::string ads;
    // PNGs of what the player sees: every `screenshotEvery` seconds and at the end of the run (see FrameLoop).
    std::string screenshotDir;
    std::optional<double> screenshotEvery;
    // The scripted demo session (assets/demo/demo.txt) from a fresh store.
    bool demo = false;
    // Random input events for the monkey tester; 0: none.
    std::int64_t monkeyEvents = 0;
    // The share of the monkey's events that press Back (which asks whether to quit); kept rare so that it goes deep.
    double monkeyBack = 0.001;
    // Reload the running scene when its file or an asset it names changes (SceneWatcher).
    bool watch = false;
    // Print the frame count, game seconds per wall second, the median and the worst frame at the end.
    bool frameStats = false;
    // Draw the physics shapes, joints and contacts over the scene.
    bool physicsDebug = false;
};

} // namespace sudsy
