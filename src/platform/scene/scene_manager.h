#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sudsy {

class Engine;

// The file of a scene named `name` under an asset root; empty when the name is not a plain scene name (one that
// would walk out of the scene folder).
std::filesystem::path SceneFileIn(const std::filesystem::path& assetRoot, const std::string& name);
// Whether that file exists.
bool SceneExistsIn(const std::filesystem::path& assetRoot, const std::string& name);
// The names of the scenes under an asset root, sorted.
std::vector<std::string> SceneNamesIn(const std::filesystem::path& assetRoot);
// Whether a scene argument is a file path ("x.json", "dir/x") rather than a scene name.
bool IsScenePath(const std::string& nameOrPath);

// Scenes by name from assets/scenes/NAME.json (or a path). A load asked for during a frame happens at its end:
// the new scene is built aside first, so a refused file leaves the running scene as it was.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    // For components: load at the end of this frame; the active scene's name.
    static void LoadScene(const std::string& name);
    static std::string ActiveSceneName();

    // Loads at once (start-up, tests). On refusal returns false with every problem in `errors`.
    bool LoadNow(const std::string& nameOrPath, std::vector<std::string>* errors = nullptr);
    void Request(const std::string& nameOrPath) { m_pending = nameOrPath; }
    bool HasPending() const { return m_pending.has_value(); }
    void ProcessPending();

    const std::string& ActiveName() const { return m_active; }
    // The file the active scene was loaded from.
    const std::filesystem::path& ActiveFile() const { return m_activeFile; }
    int LoadCount() const { return m_loadCount; }
    std::filesystem::path ResolveFile(const std::string& nameOrPath) const;
    bool SceneExists(const std::string& name) const;

private:
    Engine& m_engine;
    std::string m_active;
    std::filesystem::path m_activeFile;
    std::optional<std::string> m_pending;
    int m_loadCount = 0;
};

} // namespace sudsy
