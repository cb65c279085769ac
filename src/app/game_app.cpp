#include "app/game_app.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/frame_loop.h"
#include "app/monkey.h"
#include "app/register_all.h"
#include "app/scene_watcher.h"
#include "app/script_player.h"
#include "core/language_button.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/feed_cache.h"
#include "platform/ads/feed_fetcher.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/data/scene_loader.h"
#include "platform/device/url_opener.h"
#include "platform/device/vibrator.h"
#include "platform/input/input_services.h"
#include "platform/lang/strings.h"
#include "platform/log/log.h"
#include "platform/physics/physics_service.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/render_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/tween/tween_service.h"
#include "platform/util/random.h"

namespace sudsy {

int RunGame(const AppOptions& options) {
    Log::SetDebugEnabled(options.debugLog);
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    RegisterAll(TypeRegistry::Global());

    // An unknown scene name is a usage error, found before anything is opened.
    const std::filesystem::path assetRoot = options.assetRoot.empty() ? std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR)
                                                                      : std::filesystem::path(options.assetRoot);
    if (!IsScenePath(options.scene) && !SceneExistsIn(assetRoot, options.scene)) {
        std::string names;
        for (const std::string& name : SceneNamesIn(assetRoot)) {
            names += (names.empty() ? "" : ", ") + name;
        }
        std::cerr << "sudsy: no scene named '" << options.scene << "' in " << (assetRoot / "scenes").string()
                  << "; the scenes are: " << (names.empty() ? "none" : names) << '\n';
        return 2;
    }

    // With a window, the first scene's art rasterises while the store, SDL and the audio device start.
    std::optional<ArtHeadStart> headStart;
    if (!options.headless) {
        const std::filesystem::path scene = std::filesystem::path(options.scene).extension() == ".json"
                                                ? std::filesystem::path(options.scene)
                                                : SceneFileIn(assetRoot, options.scene);
        headStart.emplace(assetRoot, SceneLoader::ShownSprites(scene), glm::ivec2(options.width, options.height));
    }

    // The demo starts from a fresh store: a private one, or the one given, cleared.
    std::unique_ptr<PrefsStore> store;
    if (options.demo && options.prefsPath.empty()) {
        store = PrefsStore::OpenInMemory();
    } else {
        store = PrefsStore::OpenFile(options.prefsPath.empty() ? PrefsStore::DefaultPath()
                                                               : std::filesystem::path(options.prefsPath));
    }
    if (!store) {
        Log::Error("Preferences cannot be stored; this run keeps them in memory only");
        store = PrefsStore::OpenInMemory();
    }
    if (options.demo) {
        store->DeleteAll();
    }
    Prefs::Use(store.get());

    EngineOptions engineOptions;
    if (!options.assetRoot.empty()) {
        engineOptions.assetRoot = options.assetRoot;
    }
    engineOptions.prefs = store.get();
    int exitCode = 0;
    {
        Engine engine(engineOptions);
        Strings::Load(engine.AssetRoot());
        LanguageButton::ApplyStoredLanguage();
        // Before the renderer: input drains the window's SDL events.
        InstallInputServices(engine);
        InstallTweenService(engine);
        // Its fixed step comes before the components' FixedUpdate (docs/physics.md).
        PhysicsService& physics = InstallPhysics(engine);
        // Animators and particles, after the tweens in the Animate phase.
        InstallAnimation(engine);
        // Sound and vibration: a machine without either runs silently.
        InstallAudio(engine, AudioModeForRun(options.headless));
        InstallVibrator(engine);
        // Ad SDKs (simulated on desktop) and the promotion feeds.
        InstallAdsServices(engine, options.ads);
        // The feeds' offline copies live beside the preferences, in the game's data folder.
        if (!store->Path().empty()) {
            engine.GetService<FeedFetcher>()->UseCache(store->Path().parent_path() / "feed-copies",
                                                       FeedCache::kDefaultCapBytes);
        }
        // Before the first scene: sprites load into the renderer's textures.
        RenderService* render = InstallRenderForRun(engine, options);
        if (render == nullptr) {
            Prefs::Use(nullptr);
            return 2;
        }
        physics.SetDebugDraw(options.physicsDebug);
        ScriptPlayer* script = nullptr;
        const std::string scriptPath =
            options.demo ? (engine.AssetRoot() / "demo" / "demo.txt").string() : options.script;
        if (!scriptPath.empty()) {
            auto player = std::make_unique<ScriptPlayer>();
            std::string error;
            if (!player->Load(scriptPath, error)) {
                Log::Error(error);
                Prefs::Use(nullptr);
                return 2;
            }
            // The demo's pictures go only where they were asked for, never into the working directory.
            player->SetTakeScreenshots(!options.demo || !options.screenshotDir.empty());
            script = &engine.AddService(std::move(player));
        }
        if (options.watch) {
            engine.AddService(std::make_unique<SceneWatcher>(engine));
        }
        MonkeyTester* monkey = nullptr;
        if (options.monkeyEvents > 0) {
            monkey = &engine.AddService(std::make_unique<MonkeyTester>(options.monkeyEvents, options.monkeyBack));
            // A child's random taps must never leave the game: every link the monkey gets opened is counted,
            // and none goes to the system.
            UrlOpener::SetRecording(true);
        }
        if (headStart) {
            render->Device().Assets().Adopt(std::move(*headStart));
        }
        if (!engine.GetScenes().LoadNow(options.scene)) {
            Prefs::Use(nullptr);
            return 1;
        }
        FrameLoop loop(engine, render, options);
        for (std::int64_t frame = 0;; ++frame) {
            if (options.frames && frame >= *options.frames) {
                break;
            }
            if (options.seconds && loop.Elapsed() >= *options.seconds - 1e-9) {
                break;
            }
            if (script && script->Failed()) {
                exitCode = script->ExitCode();
                break;
            }
            if (!options.frames && !options.seconds && script && script->Finished()) {
                break;
            }
            // The run's report, also when the system ends it early (a long run stopped still says what it met).
            const auto reportMonkey = [&] {
                monkey->Report().Finish();
                const std::size_t links = UrlOpener::Recorded().size();
                Log::Info("Monkey: " + std::to_string(monkey->EventsSent()) + " events sent, " + std::to_string(links) +
                          " links opened");
                if (links > 0) {
                    for (const UrlOpenRecord& record : UrlOpener::Recorded()) {
                        Log::Info("Monkey: link opened: " + record.url);
                    }
                    Log::Error("Monkey: random taps got past the grown-up question to a link");
                    exitCode = 1;
                }
            };
            if (!options.frames && !options.seconds && monkey && monkey->Finished()) {
                reportMonkey();
                break;
            }
            // The system asking the program to end (a signal, the window closed) ends a monkey run too.
            if (engine.QuitRequested() && monkey && !render->Device().QuitRequested()) {
                // A monkey that found the way out starts the game over and goes on.
                Log::Info("Monkey: the game asked to quit; starting over");
                engine.CancelQuit();
                // As a launched game does: a quit from the paused race left time standing still, and the next
                // run froze every tween while taps piled new ones up.
                Time::SetTimeScale(1.0f);
                engine.GetScenes().Request(options.scene);
            } else if (engine.QuitRequested()) {
                if (monkey) {
                    reportMonkey();
                }
                break;
            }
            loop.Tick();
        }
        loop.Finish();
    }
    Prefs::Use(nullptr);
    return exitCode;
}

} // namespace sudsy
