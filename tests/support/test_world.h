#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace sudsy::test {

// A headless engine for tests: every type registered, a fixed frame time, an in-memory preferences store and
// captured log lines. Build or load a small scene, advance frames or seconds, read state back. It draws into an
// off-screen picture of `screenSize` pixels, only when a test asks (render().Capture(), Screenshot).
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(std::filesystem::path assetRoot = SUDSY_TEST_ASSET_DIR, glm::ivec2 screenSize = {1280, 720});
    ~TestWorld();

    Engine& engine() { return *m_engine; }
    World& world() { return m_engine->GetWorld(); }
    PrefsStore& prefs() { return *m_prefs; }
    RenderService& render() { return *m_render; }

    GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Loads a scene from JSON text (written to a temporary file named after `name`) at once.
    bool LoadSceneText(const std::string& json, const std::string& name = "test",
                       std::vector<std::string>* errors = nullptr);
    bool LoadScene(const std::string& nameOrPath, std::vector<std::string>* errors = nullptr);

    void Step(int frames = 1, double dt = kFrame);
    // Runs frames of `dt` until at least `seconds` of real time have passed.
    void Advance(double seconds, double dt = kFrame);

    const std::vector<std::string>& Logs() const { return m_logs; }
    std::vector<std::string> Errors() const;
    bool HasLog(const std::string& text) const;
    int CountLog(const std::string& text) const;
    void ClearLogs() { m_logs.clear(); }

    // A fresh temporary directory, removed with the world.
    const std::filesystem::path& TempDir();

    // Pointer input at world points, through the main camera (test_world_input.cpp). Each press, move and release
    // is its own frame, so the event system sees every step.
    void Tap(glm::vec2 world);
    // Presses at `from`, moves to `to` in `moves` equal steps (one frame each), releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int moves = 10);
    // The same between the world positions of two objects.
    void DragObject(const GameObject& object, const GameObject& target, int moves = 10);
    static glm::vec2 WorldToScreen(glm::vec2 world);

private:
    void InstallRender(glm::ivec2 screenSize);

    std::unique_ptr<PrefsStore> m_prefs;
    std::unique_ptr<Engine> m_engine;
    RenderService* m_render = nullptr;
    std::vector<std::string> m_logs;
    Log::Sink m_previousSink;
    std::filesystem::path m_tempDir;
};

} // namespace sudsy::test
