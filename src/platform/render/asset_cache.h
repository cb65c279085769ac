#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/art_decoder.h"
#include "platform/render/asset_paths.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_art.h"

namespace sudsy {

class RenderDevice;

// Art rasterised before there is a render device: at start-up the first scene's art decodes while SDL and the
// audio device start; the device's asset cache then takes it over (AssetCache::Adopt).
struct ArtHeadStart {
    // Starts rasterising the pictures of `paths` (under `root`) for a screen of `screen` pixels.
    ArtHeadStart(const std::filesystem::path& root, const std::vector<std::string>& paths, glm::ivec2 screen);

    struct Started {
        std::string path;
        std::uint64_t job = 0;
        float scale = 1.0f;
        PictureCut cut;
    };
    std::unique_ptr<ArtDecoder> decoder;
    std::vector<Started> started;
};

// Sprites and fonts by asset path, each loaded once and kept across scene loads. Bound to one RenderDevice
// (textures belong to its renderer); works the same with a window and headless. The static Check functions decode
// without any renderer, for the scene validator.
//
// Loading a sprite reads only its file's header. Its texture is rasterised the first time the sprite is drawn,
// on worker threads (ArtDecoder), at the size it is drawn: at least the screen's scale of the authored size (the
// screen height over the reference canvas's 1080), more for art drawn larger, and again larger when it is drawn
// more than 10 % past its texture (a window grown, a sprite zoomed). A large picture mostly off screen is
// rasterised only where the screen shows it, and a margin (CutFor), until it is shown elsewhere: then it is
// rasterised whole, and the part is drawn until that is ready. Until the texture arrives the sprite draws nothing;
// BeginFrame() takes in what has been rasterised, FinishPending() waits for it. Textures beyond the memory budget
// are dropped least recently drawn first, never one drawn in the last frame, and rasterised again when next drawn.
class AssetCache {
public:
    static constexpr std::size_t kDefaultTextureBudget = std::size_t{64} << 20;
    // Art is never rasterised past this scale of its authored size.
    static constexpr float kMaxScale = 4.0f;

    explicit AssetCache(RenderDevice& device);
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;
    ~AssetCache();

    AssetPaths& Paths() { return m_paths; }
    const AssetPaths& Paths() const { return m_paths; }

    // An SVG or PNG as a sprite of its whole picture, 100 pixels per unit, pivot in the middle, sized by the file's
    // header (one SVG pixel, one pixel; see PictureSize, which also refuses pictures too large). On failure
    // nullptr and an error "cannot load sprite '<path>': <reason>".
    std::shared_ptr<Sprite> LoadSprite(std::string_view path, std::string& error);

    // A sprite from encoded image bytes (a downloaded icon); not cached. Empty or undecodable bytes fail.
    std::shared_ptr<Sprite> SpriteFromBytes(std::span<const std::uint8_t> bytes, std::string name, std::string& error);

    // A font file at a pixel size; an empty path is the game font (Font::DefaultFile). Recently used sizes are
    // kept, older ones dropped, so a text that changes size every frame does not pile fonts up.
    std::shared_ptr<Font> LoadFont(std::string_view path, int pixelSize, std::string& error);

    // Forgets the sprite loaded from this file (it changed on disk): the next load reads it anew, and the old
    // sprite, still held by the scene about to be reloaded, draws nothing.
    void Forget(const std::filesystem::path& file);
    std::size_t SpriteCount() const { return m_sprites.size(); }
    std::size_t FontCount() const { return m_fonts.size(); }

    // Takes over what an ArtHeadStart is rasterising, before anything else is asked of the cache.
    void Adopt(ArtHeadStart&& early);
    // Loads the sprites and starts rasterising those without a texture at the screen's scale, in the background.
    // Paths that cannot be loaded are skipped here: loading the scene names them.
    void Prefetch(const std::vector<std::string>& paths);

    // Start of a drawn frame: textures rasterised since are taken in, and the least recently drawn dropped while
    // the textures are over budget.
    void BeginFrame();
    // Whether a sprite drawn since BeginFrame had no texture yet.
    bool MissedThisFrame() const { return m_missed; }
    // Waits for every texture being rasterised and takes them in (a screenshot draws everything).
    void FinishPending();
    void SetTextureBudget(std::size_t bytes) { m_textureBudget = bytes; }
    std::size_t TextureBudget() const { return m_textureBudget; }
    // Bytes of the sprite textures held now.
    std::size_t TextureBytes() const { return m_textureBytes; }
    // The smallest scale art is rasterised at: the screen's height over the reference canvas's 1080.
    float ScreenScale() const;
    // The scale a picture of `size` is rasterised at when drawn `drawnScale` times its size (1 for PNG).
    static float RasterScale(glm::ivec2 size, bool vector, float drawnScale, float screenScale);
    // The pixels of a picture of `size` rasterised at `scale`.
    static glm::ivec2 RasterSize(glm::ivec2 size, float scale);

    // How much of a picture to rasterise at `scale` when `shown` of its unit square is on a screen of `screen`
    // pixels: all of it, unless it is an SVG of at least kCutPixels of which the cut would be at most kCutShare;
    // then what shows and a margin of kCutMargin of the screen, in whole pixels.
    static constexpr long long kCutPixels = 512LL * 512LL;
    static constexpr float kCutShare = 0.8f;
    static constexpr float kCutMargin = 0.02f;
    static PictureCut CutFor(glm::ivec2 size, bool vector, float scale, const RectF& shown, glm::vec2 screen);
    // Where a picture will show before its scene is drawn: its middle, as much of it as the screen holds (a
    // background centred on the screen, as backgrounds are).
    static RectF CentredOnScreen(glm::ivec2 size, float scale, glm::vec2 screen);

    // Whether the asset exists and decodes, without a renderer. Errors read as those of the Load functions.
    static bool CheckSprite(const AssetPaths& paths, std::string_view path, std::string& error);
    static bool CheckFont(const AssetPaths& paths, std::string_view path, std::string& error);

    static constexpr std::size_t kMaxFonts = 32;

private:
    friend class SpriteArt;
    SpriteArt::Held TextureFor(SpriteArt& art, float scale, const RectF& shown);
    float RasterScale(const SpriteArt& art, float drawnScale) const;
    // Rasterises the art at `scale`, cut to `shown` unless it is always rasterised whole.
    void Rasterise(SpriteArt& art, float scale, const RectF& shown);
    void TakeIn(ArtDecoder::Result& result);
    void Evict();

    struct CachedFont {
        std::shared_ptr<Font> font;
        std::uint64_t lastUse = 0;
    };

    RenderDevice* m_device;
    AssetPaths m_paths;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_sprites;
    // Started with the first texture asked for: a headless run that draws nothing starts no thread.
    std::unique_ptr<ArtDecoder> m_decoder;
    std::unordered_map<std::uint64_t, SpriteArt*> m_jobs;
    std::uint64_t m_nextJob = 1;
    std::uint64_t m_frame = 1;
    bool m_missed = false;
    std::size_t m_textureBudget = kDefaultTextureBudget;
    std::size_t m_textureBytes = 0;
    std::unordered_map<std::string, CachedFont> m_fonts;
    std::uint64_t m_fontUses = 0;
};

} // namespace sudsy
