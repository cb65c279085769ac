/*
 * Builds a complete engine without a window or sound device and takes it down again. The
 * constructor redirects the log and the preferences before it creates the engine, then installs
 * the services one by one in an order that matters. Scenes given as text go through a temporary
 * file into the same loader as scenes given by name or path. Log lines gather in one list, which
 * the error and search helpers read. The log sink, preferences and recorders are global, so the
 * destructor puts them back, and two worlds should not overlap.
 */
#include "support/test_world.h"

#include <fstream>
#include <random>

#include "app/register_all.h"
#include "platform/ads/ads_service.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/audio_service.h"
#include "platform/device/vibrator.h"
#include "platform/input/input_services.h"
#include "platform/lang/strings.h"
#include "platform/physics/physics_service.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween_service.h"

namespace sudsy::test {

TestWorld::TestWorld(std::filesystem::path assetRoot, glm::ivec2 screenSize) {
    RegisterAll(TypeRegistry::Global());
    // The sink captures this, so it must be replaced before the world is gone. The previous one is
    // kept for the destructor.
    m_previousSink =
        Log::SetSink([this](LogLevel level, std::string_view text) { m_logs.push_back(Log::Format(level, text)); });
    m_prefs = PrefsStore::OpenInMemory();
    Prefs::Use(m_prefs.get());
    EngineOptions options;
    options.assetRoot = std::move(assetRoot);
    options.prefs = m_prefs.get();
    m_engine = std::make_unique<Engine>(options);
    // The shipped texts, in English whatever the machine's language.
    Strings::Load(m_engine->AssetRoot());
    Strings::SetLanguage(Strings::kEnglish);
    // Input first: it drains the renderer's SDL events.
    InstallInputServices(*m_engine);
    InstallRender(screenSize);
    InstallTweenService(*m_engine);
    InstallPhysics(*m_engine);
    // Animators and particles, after the tweens in the Animate phase.
    InstallAnimation(*m_engine);
    // Sound without a device (a test that mixes opens the Loopback device itself); sounds and vibrations are
    // recorded.
    InstallAudio(*m_engine, AudioDeviceMode::Silent);
    // Entries left by an earlier world are dropped before recording begins.
    AudioRecorder::Clear();
    AudioRecorder::SetEnabled(true);
    Vibrator::SetRecording(true);
    // Simulated ad networks (AdsService::Current()->Recorder() holds every ad call) and the feed fetcher.
    InstallAdsServices(*m_engine);
}

TestWorld::~TestWorld() {
    // The engine goes first, while the preferences and the log sink are still in place for
    // whatever its teardown calls. Resetting them earlier would leave that code without a store
    // and lose its log lines.
    m_engine.reset();
    AudioRecorder::SetEnabled(false);
    AudioRecorder::Clear();
    Vibrator::SetRecording(false);
    Prefs::Use(nullptr);
    Log::SetSink(m_previousSink);
    if (!m_tempDir.empty()) {
        std::error_code error;
        // The error code overload does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(m_tempDir, error);
    }
}

void TestWorld::InstallRender(glm::ivec2 screenSize) {
    RenderOptions render;
    render.headless = true;
    render.width = screenSize.x;
    render.height = screenSize.y;
    std::string error;
    m_render = InstallRenderService(*m_engine, render, error);
    if (m_render == nullptr) {
        Log::Error("TestWorld: no off-screen renderer: " + error);
    }
}

GameObject* TestWorld::Create(const std::string& name, GameObject* parent) {
    return world().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
}

const std::filesystem::path& TestWorld::TempDir() {
    // Made on first use, so a world that never asks for it leaves nothing on the disk.
    if (m_tempDir.empty()) {
        std::random_device seed;
        m_tempDir = std::filesystem::temp_directory_path() / ("sudsy-test-" + std::to_string(seed()));
        std::filesystem::create_directories(m_tempDir);
    }
    return m_tempDir;
}

bool TestWorld::LoadSceneText(const std::string& json, const std::string& name, std::vector<std::string>* errors) {
    const auto path = TempDir() / (name + ".json");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded. A second scene with the same name overwrites the first.
    std::ofstream(path) << json;
    return LoadScene(path.string(), errors);
}

bool TestWorld::LoadScene(const std::string& nameOrPath, std::vector<std::string>* errors) {
    return m_engine->GetScenes().LoadNow(nameOrPath, errors);
}

void TestWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        m_engine->Tick(dt);
    }
}

void TestWorld::Advance(double seconds, double dt) {
    // Summed frame times can end a hair below the target. The small allowance stops that from
    // costing one more frame: 1 second at 1/60 should take 60 frames, not 61.
    const double end = m_engine->GetClock().RealTimeSinceStart() + seconds - 1e-9;
    while (m_engine->GetClock().RealTimeSinceStart() < end) {
        m_engine->Tick(dt);
    }
}

std::vector<std::string> TestWorld::Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : m_logs) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (line.rfind("ERROR: ", 0) == 0) {
            errors.push_back(line);
        }
    }
    return errors;
}

bool TestWorld::HasLog(const std::string& text) const {
    return CountLog(text) > 0;
}

int TestWorld::CountLog(const std::string& text) const {
    int count = 0;
    for (const auto& line : m_logs) {
        // Counts lines, not occurrences: a line that holds the text twice adds 1.
        count += line.find(text) != std::string::npos;
    }
    return count;
}

} // namespace sudsy::test
