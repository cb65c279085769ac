/*
 * Turns asset names into file paths by text alone: the root is made absolute when it is set, so a
 * later change of working directory does not move relative assets, and resolving never checks that
 * a file exists.
 */
#include "platform/render/asset_paths.h"

namespace sudsy {

AssetPaths::AssetPaths() : AssetPaths(SUDSY_DEFAULT_ASSET_DIR) {}

AssetPaths::AssetPaths(std::filesystem::path root) {
    SetRoot(std::move(root));
}

void AssetPaths::SetRoot(std::filesystem::path root) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(root, ignored);
    // absolute() gives an empty path on failure; the root is then kept as it was given.
    m_root = (absolute.empty() ? root : absolute).lexically_normal();
}

std::optional<std::filesystem::path> AssetPaths::Resolve(std::string_view path, std::string& error) const {
    if (path.empty()) {
        error = "empty asset path";
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        error = "asset path contains a NUL character";
        return std::nullopt;
    }
    const std::filesystem::path given(path);
    if (given.is_absolute()) {
        return given.lexically_normal();
    }
    // Normalising first lets "a/../b.png" pass as "b.png", while "a/../../b.png" becomes
    // "../b.png" and is refused.
    const std::filesystem::path relative = given.lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || relative.has_root_name()) {
        error = "the path leads out of the asset folder";
        return std::nullopt;
    }
    return m_root / relative;
}

} // namespace sudsy
