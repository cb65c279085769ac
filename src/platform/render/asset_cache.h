#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/asset_paths.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"

namespace sudsy {

class RenderDevice;

// Sprites and fonts by asset path, each loaded once. Bound to one RenderDevice (textures belong to its renderer);
// works the same with a window and headless. The static Check functions decode without any renderer, for the
// scene validator.
class AssetCache {
public:
    explicit AssetCache(RenderDevice& device);
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    AssetPaths& Paths() { return m_paths; }
    const AssetPaths& Paths() const { return m_paths; }

    // An SVG or PNG (any format SDL2_image reads) as a sprite of its whole picture, 100 pixels per unit, pivot in
    // the middle. SVG is drawn at its own size: one SVG pixel is one texture pixel. On failure nullptr and an
    // error "cannot load sprite '<path>': <reason>".
    std::shared_ptr<Sprite> LoadSprite(std::string_view path, std::string& error);

    // A sprite from encoded image bytes (a downloaded icon); not cached. Empty or undecodable bytes fail.
    std::shared_ptr<Sprite> SpriteFromBytes(std::span<const std::uint8_t> bytes, std::string name, std::string& error);

    // A font file at a pixel size; an empty path is the game font (Font::DefaultFile). Recently used sizes are
    // kept, older ones dropped, so a text that changes size every frame does not pile fonts up.
    std::shared_ptr<Font> LoadFont(std::string_view path, int pixelSize, std::string& error);

    // Drops the sprites nobody else holds (after a scene change).
    void ReleaseUnused();
    // Forgets the sprite loaded from this file (it changed on disk): the next load reads it anew.
    void Forget(const std::filesystem::path& file);
    std::size_t SpriteCount() const { return m_sprites.size(); }
    std::size_t FontCount() const { return m_fonts.size(); }

    // Whether the asset exists and decodes, without a renderer. Errors read as those of the Load functions.
    static bool CheckSprite(const AssetPaths& paths, std::string_view path, std::string& error);
    static bool CheckFont(const AssetPaths& paths, std::string_view path, std::string& error);

    static constexpr std::size_t kMaxFonts = 32;

private:
    struct CachedFont {
        std::shared_ptr<Font> font;
        std::uint64_t lastUse = 0;
    };

    RenderDevice* m_device;
    AssetPaths m_paths;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_sprites;
    std::unordered_map<std::string, CachedFont> m_fonts;
    std::uint64_t m_fontUses = 0;
};

} // namespace sudsy
