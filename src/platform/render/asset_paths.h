#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sudsy {

// Turns the asset paths that scene files name into files. Relative paths are taken from the asset root (by default
// the game's assets/ folder) and may not leave it; absolute paths are taken as they are.
class AssetPaths {
public:
    AssetPaths();
    explicit AssetPaths(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_root; }
    void SetRoot(std::filesystem::path root);

    // The file for `path`, or nothing with the reason in `error` (empty path, a path that climbs out of the root).
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& error) const;

private:
    std::filesystem::path m_root;
};

} // namespace sudsy
