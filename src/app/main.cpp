/*
 * Turns the command line into one call: a subcommand's function, or RunGame when no subcommand is
 * given. The options are bound to local variables that CLI11 fills during parse, and the checks
 * turn bad values into usage errors before any of those functions starts. Two of the checks also
 * store what they parsed, so window size and safe area reach the options through them.
 */
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/commands.h"
#include "app/game_app.h"
#include "platform/ads/simulated_ad_settings.h"

namespace {

// "1024x768" -> 1024, 768.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kMaxSide = 16384;
    int w = 0;
    int h = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "1024x768" converts 2 items, while "1024x768px" converts
    // 3 and is refused. The outputs are written only after every test has passed, so a bad text
    // leaves them as they were.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// "88,0,0,0" -> left 88, top 0, right 0, bottom 0.
bool ParseSafeArea(const std::string& text, sudsy::AppOptions& options) {
    int insets[4] = {};
    char rest = 0;
    // Exactly four numbers are needed: "88,0,0" converts 3 items, and anything after the fourth
    // number makes it 5.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &insets[0], &insets[1], &insets[2], &insets[3], &rest) != 4) {
        return false;
    }
    // %d also accepts a minus sign, so the range is tested here, before the first inset is stored.
    for (int inset : insets) {
        if (inset < 0 || inset > 4096) {
            return false;
        }
    }
    options.safeLeft = insets[0];
    options.safeTop = insets[1];
    options.safeRight = insets[2];
    options.safeBottom = insets[3];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    sudsy::AppOptions options;
    // This text is only what the help shows as the default. Nothing reads it after the parse, and
    // the check does not run on it, so without --window the size stays as AppOptions initialises
    // it.
    std::string windowSize = "1280x720";
    CLI::App app{"Sudsy: a children's touch game"};
    app.set_version_flag("--version", std::string("sudsy ") + SUDSY_VERSION);
    // None or one: two subcommands in one call are a usage error.
    app.require_subcommand(0, 1);
    app.add_flag("--headless", options.headless, "No window: fixed frame time, as fast as it can");
    app.add_flag("--fullscreen", options.fullscreen, "Full screen window");
    app.add_option("--window", windowSize, "Window (or off-screen picture) size, WIDTHxHEIGHT pixels")
        ->capture_default_str()
        ->check([&options](const std::string& text) {
            return ParseWindowSize(text, options.width, options.height)
                       ? std::string()
                       : "expected WIDTHxHEIGHT, two whole numbers from 1 to 16384, not '" + text + "'";
        });
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Simulate a notch: pixels hidden at the LEFT,TOP,RIGHT,BOTTOM edges (buttons keep clear of them)")
        ->check([&options](const std::string& text) {
            return ParseSafeArea(text, options)
                       ? std::string()
                       : "expected LEFT,TOP,RIGHT,BOTTOM pixels from 0 to 4096, not '" + text + "'";
        });
    app.add_option("--scene", options.scene, "First scene, by name or path")->capture_default_str();
    app.add_option("--prefs", options.prefsPath, "Preferences store file (default: the user's data directory)");
    app.add_option("--assets", options.assetRoot, "Asset directory");
    app.add_option("--fixed-dt", options.fixedDt,
                   "Frame time of headless and scripted runs, seconds (default 1/60: 60 frames a second of game time)")
        ->check(CLI::PositiveNumber);
    auto* seconds = app.add_option("--seconds", options.seconds, "Run this many seconds of game time, then quit");
    auto* frames = app.add_option("--frames", options.frames, "Run this many frames, then quit");
    // Giving both is a usage error, so a run has at most one of these two limits.
    seconds->excludes(frames);
    app.add_option("--script", options.script, "Input script to play");
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_flag("--frame-stats", options.frameStats, "At the end, print how fast the frames went");
    app.add_flag("--demo", options.demo, "Play the demo session from a fresh store (the store given is cleared)");
    app.add_option("--monkey", options.monkeyEvents, "Send this many random taps, drags and key presses")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--monkey-back", options.monkeyBack,
                   "Share of the monkey's events that press Back, from 0 to 1 (default 0.001: quitting is rare)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--debug", options.debugLog, "Print debug log lines");
    app.add_flag("--physics-debug", options.physicsDebug,
                 "Draw the physics shapes, joints and contacts over the scene");
    app.add_flag("--watch", options.watch,
                 "Reload the running scene when its file or an asset it names changes (the store is kept)");
    app.add_option("--ads", options.ads,
                   "Simulated ads: fill=1|0, rewarded-fill=1|0, load-delay=S, auto-close=S, reward=finish|skip|fail")
        ->check([](const std::string& text) {
            sudsy::SimulatedAdSettings settings;
            std::string error;
            return settings.Apply(text, error) ? std::string() : error;
        });
    app.add_option("--screenshot-dir", options.screenshotDir,
                   "Save screenshots here (last.png at the end of the run); without it no last.png is saved and a "
                   "script's screenshot paths are taken from the working directory");
    // Only sets the interval: FrameLoop saves nothing without --screenshot-dir.
    app.add_option("--screenshot-every", options.screenshotEvery, "Also save one every this many seconds")
        ->check(CLI::PositiveNumber);

    std::string prefsPath;
    std::vector<std::string> prefsArgs;
    auto* prefs = app.add_subcommand("prefs", "Read and write the preferences store");
    // Bound to its own variable: a path given after the word prefs goes to RunPrefsCommand and
    // leaves options.prefsPath, the game's store, alone.
    prefs->add_option("--prefs", prefsPath, "Store file");
    prefs->add_option("args", prefsArgs, "dump | get KEY | set KEY int|float|string VALUE | clear");

    std::vector<std::string> files;
    bool allScenes = false;
    auto* validate = app.add_subcommand("validate", "Check scene files without running them");
    validate->add_option("files", files, "Scene files");
    validate->add_flag("--all-scenes", allScenes, "Every scene under the asset directory");
    // Bound to the same field as the main --assets, so the folder may stand before or after the
    // word validate.
    validate->add_option("--assets", options.assetRoot, "Asset directory");

    bool typesDoc = false;
    auto* types = app.add_subcommand("types", "List every component type with its fields and methods");
    types->add_flag("--doc", typesDoc,
                    "The component reference in Markdown: types, defaults and meanings of the fields, methods, the "
                    "names components give and look up (docs/components.md)");

    // CLI11 also reports --help and --version by throwing, which is why they arrive in the handler
    // below. Its exit call prints the help, version or error text and returns CLI11's code.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version end with 0; every usage error with 2, whatever CLI11's own code for it.
        return app.exit(error) == 0 ? 0 : 2;
    }

    // A subcommand converts to true when it was on the command line. At most one was, so the order
    // of these tests does not matter.
    if (*prefs) {
        return sudsy::RunPrefsCommand(prefsPath, prefsArgs);
    }
    if (*validate) {
        return sudsy::RunValidateCommand(files, options.assetRoot, allScenes);
    }
    if (*types) {
        return sudsy::RunTypesCommand(typesDoc);
    }
    return sudsy::RunGame(options);
}
