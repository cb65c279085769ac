/*
 * Keeps one process-wide list of search directories and turns asset paths into existing files.
 * Each function that touches the list takes the mutex in the state behind Assets(). Resolve works
 * on a copy from SearchDirs, so the disk is probed with the mutex free and a list changed
 * meanwhile affects the next call.
 */
#include "platform/audio/audio_assets.h"

#include <algorithm>
#include <mutex>
#include <system_error>

namespace sudsy {
namespace {

namespace fs = std::filesystem;

struct AssetsState {
    std::mutex mutex;
    std::vector<fs::path> dirs{fs::path(SUDSY_DEFAULT_ASSET_DIR)};
};

AssetsState& Assets() {
    static AssetsState state;
    return state;
}

std::string Quoted(std::string_view path) {
    return "'" + std::string(path) + "'";
}

} // namespace

void AudioAssets::AddSearchDir(const fs::path& dir) {
    AssetsState& state = Assets();
    std::lock_guard lock(state.mutex);
    // Paths are compared as written, without asking the disk: "a" and "./a" count as two
    // directories.
    if (std::find(state.dirs.begin(), state.dirs.end(), dir) == state.dirs.end()) {
        state.dirs.push_back(dir);
    }
}

void AudioAssets::SetSearchDirs(std::vector<fs::path> dirs) {
    AssetsState& state = Assets();
    std::lock_guard lock(state.mutex);
    state.dirs = std::move(dirs);
}

std::vector<fs::path> AudioAssets::SearchDirs() {
    AssetsState& state = Assets();
    std::lock_guard lock(state.mutex);
    return state.dirs;
}

void AudioAssets::ResetSearchDirs() {
    SetSearchDirs({fs::path(SUDSY_DEFAULT_ASSET_DIR)});
}

std::optional<fs::path> AudioAssets::Resolve(std::string_view assetPath, std::string& error) {
    if (assetPath.empty()) {
        error = "Audio clip path is empty";
        return std::nullopt;
    }
    const fs::path asked(assetPath);
    std::error_code ec;
    if (asked.is_absolute()) {
        // With the error code, a failed check does not throw; it counts as not found.
        if (fs::is_regular_file(asked, ec)) {
            return asked;
        }
        error = "Audio clip " + Quoted(assetPath) + " not found";
        return std::nullopt;
    }
    const fs::path relative = asked.lexically_normal();
    // Normal form keeps ".." only at the front, so testing the first element is enough:
    // "a/../b.wav" becomes "b.wav" and passes, "a/../../b.wav" becomes "../b.wav" and is refused.
    if (relative.has_root_path() || relative.empty() || *relative.begin() == "..") {
        error = "Audio clip " + Quoted(assetPath) + " refused: it leaves the asset directories";
        return std::nullopt;
    }
    const std::vector<fs::path> dirs = SearchDirs();
    for (const fs::path& dir : dirs) {
        const fs::path candidate = dir / relative;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    error = "Audio clip " + Quoted(assetPath) + " not found in";
    for (const fs::path& dir : dirs) {
        error += " " + Quoted(dir.string());
    }
    return std::nullopt;
}

} // namespace sudsy
