/*
 * Holds a list of files with their write times, made when a scene has loaded, and compares it with
 * the disk at each poll. A difference drops the changed files from the picture and sound caches
 * and then requests the active scene file again. The request comes last so that the new load
 * cannot pick up stale assets. When that load is done, SceneLoaded builds the list anew, which
 * takes in files the edited scene names for the first time.
 */
#include "app/scene_watcher.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/data/json_reader.h"
#include "platform/log/log.h"
#include "platform/render/render_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

// A file that is missing or cannot be read gets the smallest time instead of an exception, so its
// disappearance and its return both show up as changes.
std::filesystem::file_time_type WrittenAt(const std::filesystem::path& file) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

} // namespace

std::vector<std::filesystem::path> SceneWatcher::FilesOf(const std::filesystem::path& sceneFile,
                                                         const std::filesystem::path& assetRoot) {
    std::vector<std::filesystem::path> files{sceneFile};
    std::ifstream in(sceneFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Within the scene limits, so that the walk below cannot recurse past them.
    nlohmann::json scene;
    std::string error;
    // A scene that does not parse is still watched by its own file, so saving a corrected one is
    // noticed.
    if (!JsonReader::Parse(text.str(), ReaderLimits::kSceneJson, scene, error)) {
        return files;
    }
    std::set<std::string> seen;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            std::error_code error;
            // The slash test and the set come before the disk lookup, so plain words cost no file
            // access and a path named twice is looked up and listed once.
            if (text.find('/') != std::string::npos && seen.insert(text).second &&
                std::filesystem::is_regular_file(assetRoot / text, error)) {
                files.push_back(assetRoot / text);
            }
        } else if (value.is_structured()) {
            for (const auto& item : value) {
                walk(item);
            }
        }
    };
    walk(scene);
    return files;
}

void SceneWatcher::SceneLoaded() {
    Watch();
}

void SceneWatcher::Watch() {
    m_files.clear();
    for (const auto& file : FilesOf(m_engine.GetScenes().ActiveFile(), m_engine.AssetRoot())) {
        m_files.push_back({file, WrittenAt(file)});
    }
}

void SceneWatcher::PlatformEvents() {
    const double now = Time::RealTimeSinceStart();
    // While a load is pending the poll time is not moved on, so the check runs on the first frame
    // after the load.
    if (now < m_nextPoll || m_files.empty() || m_engine.GetScenes().HasPending()) {
        return;
    }
    m_nextPoll = now + kPollSeconds;
    std::vector<std::filesystem::path> changed;
    for (Watched& watched : m_files) {
        const auto written = WrittenAt(watched.file);
        if (written != watched.written) {
            // Stored at once, so that one save asks for one reload even if the scene is refused
            // and the list is not rebuilt.
            watched.written = written;
            changed.push_back(watched.file);
        }
    }
    if (changed.empty()) {
        return;
    }
    for (const auto& file : changed) {
        if (RenderService* render = RenderService::Current()) {
            render->Device().Assets().Forget(file);
        }
        AudioClip::Forget(file);
    }
    Log::Info("Reloading the scene '" + m_engine.GetScenes().ActiveName() + "': " + changed.front().string() +
              (changed.size() > 1 ? " and " + std::to_string(changed.size() - 1) + " more" : "") + " changed");
    m_engine.GetScenes().Request(m_engine.GetScenes().ActiveFile().string());
}

} // namespace sudsy
