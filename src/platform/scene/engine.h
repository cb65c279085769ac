#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/engine_service.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/routine_runner.h"
#include "platform/time/scheduler.h"

namespace sudsy {

class PrefsStore;

struct EngineOptions {
    std::filesystem::path assetRoot = SUDSY_DEFAULT_ASSET_DIR;
    // Borrowed; nullptr uses a private in-memory store.
    PrefsStore* prefs = nullptr;
};

// The runtime of one game session: the world, its clock, deferred work, scenes and platform services.
// One engine runs at a time; `Current()` is it (game thread only).
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame, in the order docs/frame.md gives.
    void Tick(double realDeltaSeconds);

    template <class T> T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        m_services.push_back(std::move(service));
        return ref;
    }
    template <class T> T* GetService() const {
        for (const auto& service : m_services) {
            if (auto* found = dynamic_cast<T*>(service.get())) {
                return found;
            }
        }
        return nullptr;
    }

    World& GetWorld() { return m_world; }
    Clock& GetClock() { return m_clock; }
    Scheduler& GetScheduler() { return m_scheduler; }
    RoutineRunner& GetRoutines() { return m_routines; }
    SceneManager& GetScenes() { return m_scenes; }
    const std::filesystem::path& AssetRoot() const { return m_options.assetRoot; }

    // The program asks to end (the exit question, a closed window).
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // The program decided to go on after all (the monkey tester starts the game over instead).
    void CancelQuit() { m_quitRequested = false; }

private:
    friend class SceneManager;
    void ForEachService(void (EngineService::*hook)());
    void PrepareScene(const std::filesystem::path& file);

    EngineOptions m_options;
    Engine* m_previous = nullptr;
    World* m_previousWorld = nullptr;
    World m_world;
    Clock m_clock;
    Scheduler m_scheduler;
    RoutineRunner m_routines;
    SceneManager m_scenes{*this};
    std::vector<std::unique_ptr<EngineService>> m_services;
    double m_fixedAccumulator = 0.0;
    bool m_quitRequested = false;
};

} // namespace sudsy
