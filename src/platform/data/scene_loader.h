#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/load_context.h"

namespace sudsy {

class GameObject;
class World;

// Reads scene files (docs/scene-format.md) into objects and components.
class SceneLoader {
public:
    using ObjectKeyHandler = std::function<void(GameObject&, const nlohmann::json&, LoadContext&)>;
    // Lets a platform layer accept an extra key on objects ("rect" for UI rectangles, say).
    static void RegisterObjectKey(const std::string& key, ObjectKeyHandler handler);

    // Builds the file's objects in `world`, which should be staging. Every problem goes to ctx.errors;
    // the caller discards what was built when there is any.
    static void Build(World& world, const std::filesystem::path& file, LoadContext& ctx);
    // The same for the text of a scene file. Text past ReaderLimits' scene figures is refused whole.
    static void BuildText(World& world, std::string_view text, LoadContext& ctx);

    // The sprite asset paths that the file's active objects show on their Image and SpriteRenderer components, as
    // written, each once; empty for a file that cannot be read. Loads nothing.
    static std::vector<std::string> ShownSprites(const std::filesystem::path& file);

    // Loads a file without running it and returns every problem found (empty when it is fine).
    static std::vector<std::string> Validate(const std::filesystem::path& file, const std::filesystem::path& assetRoot,
                                             std::function<bool(const std::string&)> sceneExists);
};

} // namespace sudsy
