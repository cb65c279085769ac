/*
 * Maps scene names to files and swaps the world's contents from one scene to the next. A requested
 * name waits in `m_pending` until ProcessPending hands it to LoadNow, which resolves the file,
 * builds it as staged objects and stops if errors were collected. Otherwise the old scene goes
 * first, then the active name and file change, then the staged objects are committed. Services are
 * told after the unload and after the commit.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/data/scene_loader.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace sudsy {

std::filesystem::path SceneFileIn(const std::filesystem::path& assetRoot, const std::string& name) {
    // A bare name such as "level1" gives scenes/level1.json; "a/b" and any name containing ".."
    // give an empty path.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return {};
    }
    return assetRoot / "scenes" / (name + ".json");
}

bool SceneExistsIn(const std::filesystem::path& assetRoot, const std::string& name) {
    const std::filesystem::path file = SceneFileIn(assetRoot, name);
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

std::vector<std::string> SceneNamesIn(const std::filesystem::path& assetRoot) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that can't be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot / "scenes", error)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(error)) {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsScenePath(const std::string& nameOrPath) {
    return std::filesystem::path(nameOrPath).extension() == ".json" || nameOrPath.find('/') != std::string::npos;
}

void SceneManager::LoadScene(const std::string& name) {
    if (Engine* engine = Engine::Current()) {
        engine->GetScenes().Request(name);
    }
}

std::string SceneManager::ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetScenes().ActiveName() : std::string();
}

std::filesystem::path SceneManager::ResolveFile(const std::string& nameOrPath) const {
    if (IsScenePath(nameOrPath)) {
        return nameOrPath;
    }
    return SceneFileIn(m_engine.AssetRoot(), nameOrPath);
}

bool SceneManager::SceneExists(const std::string& name) const { return SceneExistsIn(m_engine.AssetRoot(), name); }

bool SceneManager::LoadNow(const std::string& nameOrPath, std::vector<std::string>* errors) {
    World& world = m_engine.GetWorld();
    const std::filesystem::path file = ResolveFile(nameOrPath);
    LoadContext ctx;
    ctx.assetRoot = m_engine.AssetRoot();
    ctx.file = file.string();
    world.BeginStaging();
    SceneLoader::Build(world, file, ctx);
    if (!ctx.errors.empty()) {
        world.DiscardStaged();
        std::string message = "Scene '" + nameOrPath + "' refused: " + ctx.errors.front();
        // With three errors the log shows the first "and 2 more", while the caller's list gets all
        // three.
        if (ctx.errors.size() > 1) {
            message += " (and " + std::to_string(ctx.errors.size() - 1) + " more; see sudsy validate)";
        }
        Log::Error(message);
        if (errors) {
            *errors = ctx.errors;
        }
        return false;
    }

    world.DestroySceneObjects();
    m_engine.ForEachService(&EngineService::SceneUnloaded);
    // Set before the commit, so components that wake in it already read the new scene's name.
    m_active = file.stem().string();
    m_activeFile = file;
    ++m_loadCount;
    m_engine.GetClock().SceneLoaded();
    world.CommitStaged();
    m_engine.ForEachService(&EngineService::SceneLoaded);
    return true;
}

void SceneManager::ProcessPending() {
    if (!m_pending) {
        return;
    }
    // Copied out and cleared before the load, so a request made by a waking component stays
    // pending for the next call.
    const std::string name = *m_pending;
    m_pending.reset();
    LoadNow(name);
}

} // namespace sudsy
