#include <iostream>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/commands.h"
#include "app/game_app.h"
#include "platform/ads/simulated_ad_settings.h"

int main(int argc, char** argv) {
    sudsy::AppOptions options;
    CLI::App app{"Sudsy: a children's touch game"};
    app.require_subcommand(0, 1);
    app.add_flag("--headless", options.headless, "No window: fixed frame time, as fast as it can");
    app.add_flag("--fullscreen", options.fullscreen, "Full screen window");
    app.add_option("--scene", options.scene, "First scene, by name or path")->capture_default_str();
    app.add_option("--prefs", options.prefsPath, "Preferences store file (default: the user's data directory)");
    app.add_option("--assets", options.assetRoot, "Asset directory");
    app.add_option("--fixed-dt", options.fixedDt,
                   "Frame time of headless and scripted runs, seconds (default 1/60: 60 frames a second of game time)")
        ->check(CLI::PositiveNumber);
    auto* seconds = app.add_option("--seconds", options.seconds, "Run this many seconds of game time, then quit");
    auto* frames = app.add_option("--frames", options.frames, "Run this many frames, then quit");
    seconds->excludes(frames);
    app.add_option("--script", options.script, "Input script to play");
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_flag("--frame-stats", options.frameStats, "At the end, print how fast the frames went");
    app.add_flag("--demo", options.demo, "Play the demo session from a fresh store (the store given is cleared)");
    app.add_option("--monkey", options.monkeyEvents, "Send this many random taps, drags and key presses")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--debug", options.debugLog, "Print debug log lines");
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
    app.add_option("--screenshot-every", options.screenshotEvery, "Also save one every this many seconds")
        ->check(CLI::PositiveNumber);

    std::string prefsPath;
    std::vector<std::string> prefsArgs;
    auto* prefs = app.add_subcommand("prefs", "Read and write the preferences store");
    prefs->add_option("--prefs", prefsPath, "Store file");
    prefs->add_option("args", prefsArgs, "dump | get KEY | set KEY int|float|string VALUE | clear");

    std::vector<std::string> files;
    bool allScenes = false;
    auto* validate = app.add_subcommand("validate", "Check scene files without running them");
    validate->add_option("files", files, "Scene files");
    validate->add_flag("--all-scenes", allScenes, "Every scene under the asset directory");
    validate->add_option("--assets", options.assetRoot, "Asset directory");

    bool typesDoc = false;
    auto* types = app.add_subcommand("types", "List every component type with its fields and methods");
    types->add_flag("--doc", typesDoc,
                    "The component reference in Markdown: types, defaults and meanings of the fields, methods, the "
                    "names components give and look up (docs/components.md)");

    CLI11_PARSE(app, argc, argv);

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
