#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/engine_service.h"

namespace sudsy {

class Engine;

// `sudsy --watch`: reloads the running scene when its file, or an asset file it names, changes on disk (changed
// pictures and sound clips are read anew, not taken from the caches). The store
// is kept (a reload is an ordinary scene load); a file that no longer loads is refused with its message and the
// scene stays as it was. Files are looked at every kPollSeconds of real time.
class SceneWatcher : public EngineService {
public:
    static constexpr double kPollSeconds = 0.2;

    explicit SceneWatcher(Engine& engine) : m_engine(engine) {}

    void PlatformEvents() override;
    void SceneLoaded() override;

    // The scene file and the existing files under `assetRoot` that its strings name ("art/car.svg").
    static std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& sceneFile,
                                                      const std::filesystem::path& assetRoot);

private:
    struct Watched {
        std::filesystem::path file;
        std::filesystem::file_time_type written;
    };
    void Watch();

    Engine& m_engine;
    std::vector<Watched> m_files;
    double m_nextPoll = 0.0;
};

} // namespace sudsy
