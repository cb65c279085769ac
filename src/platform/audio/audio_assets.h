#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudsy {

// Where sound files are looked up. An asset path ("sounds/drop.wav") is relative and is tried against each
// search directory in order; the first existing file wins. The list starts as the build's asset directory
// (SUDSY_DEFAULT_ASSET_DIR); generated sounds live in a directory added after it.
class AudioAssets {
public:
    // Appends a directory (searched after the ones already listed); a directory already listed is kept once.
    static void AddSearchDir(const std::filesystem::path& dir);
    static void SetSearchDirs(std::vector<std::filesystem::path> dirs);
    static std::vector<std::filesystem::path> SearchDirs();
    // Back to the build's asset directory alone.
    static void ResetSearchDirs();

    // The file an asset path names, or nothing with `error` naming the path. Absolute paths are taken as they
    // are; relative paths that climb out of the search directories ("../x.wav") are refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view assetPath, std::string& error);
};

} // namespace sudsy
