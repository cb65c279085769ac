/*
 * Loads sprites and fonts by path and keeps sprite textures near a byte budget. LoadSprite only
 * finds a picture's size; the pixels are asked for by Prefetch or the first TextureFor, decoded by
 * ArtDecoder, and made into a texture when BeginFrame or FinishPending takes the result in. m_jobs
 * ties a job number to its art, and a result without an entry is dropped. A large SVG may be
 * rasterised only where it shows; once it shows elsewhere, it is rasterised whole. Code that sets
 * or drops an art's texture must keep m_textureBytes in step.
 */
#include "platform/render/asset_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/picture_size.h"
#include "platform/render/render_device.h"

namespace sudsy {
namespace {

std::string Quoted(std::string_view kind, std::string_view path, std::string_view reason) {
    return "cannot load " + std::string(kind) + " '" + std::string(path) + "': " + std::string(reason);
}

// With an error_code the check gives false for a file that cannot be examined, instead of
// throwing.
bool IsFile(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

// An art file found, read and sized from its header, or nullopt with the complete error text.
struct ArtFile {
    std::filesystem::path file;
    PictureSize picture;
};
std::optional<ArtFile> OpenArt(const AssetPaths& paths, std::string_view path, std::string& error) {
    std::string reason;
    const std::optional<std::filesystem::path> file = paths.Resolve(path, reason);
    if (!file) {
        error = Quoted("sprite", path, reason);
        return std::nullopt;
    }
    if (!IsFile(*file)) {
        error = Quoted("sprite", path, "no such file (" + file->string() + ")");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened has its fail bit set and ends here, before the empty bytes
    // are taken for a picture.
    if (!in.good() && !in.eof()) {
        error = Quoted("sprite", path, "cannot read " + file->string());
        return std::nullopt;
    }
    ArtFile art{*file, PictureSize::Read(bytes)};
    if (!art.picture.error.empty()) {
        error = Quoted("sprite", path, art.picture.error);
        return std::nullopt;
    }
    return art;
}

// An empty path means the default font. When there is no result, error holds the complete text.
std::optional<std::filesystem::path> ResolveFont(const AssetPaths& paths, std::string_view path, std::string& error) {
    if (path.empty()) {
        std::filesystem::path file = Font::DefaultFile();
        if (file.empty()) {
            error = Quoted("font", "", "neither Andika nor DejaVu Sans is installed");
            return std::nullopt;
        }
        return file;
    }
    std::string reason;
    std::optional<std::filesystem::path> file = paths.Resolve(path, reason);
    if (!file) {
        error = Quoted("font", path, reason);
    } else if (!IsFile(*file)) {
        error = Quoted("font", path, "no such file (" + file->string() + ")");
        file.reset();
    }
    return file;
}

// libpng spends about a second skipping a chunk whose length runs past the end of the data, so downloaded PNGs
// have their chunk lengths checked before decoding.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return true; // not a PNG: the other decoders judge it
    }
    std::size_t at = sizeof kSignature;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 bytes besides its
    // data. A first chunk at 8 with 13 bytes of data needs 33 bytes in all, and the next one
    // starts at 33.
    while (at + 12 <= bytes.size()) {
        const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                     (std::uint64_t{bytes[at + 2]} << 8) | std::uint64_t{bytes[at + 3]};
        // The loop condition keeps this subtraction from wrapping below zero, and comparing
        // against what is left avoids adding an unchecked length to the position.
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) {
            return true;
        }
        at += 12 + length;
    }
    // The data ran out before an IEND chunk, so the PNG is cut short.
    return false;
}

// A job rasterising `part` of a picture of `size` at `scale`.
ArtDecoder::Job RasterJob(std::uint64_t id, const std::filesystem::path& file, bool vector, glm::ivec2 size,
                          float scale, const RectF& part) {
    ArtDecoder::Job job;
    job.id = id;
    job.file = file;
    job.vector = vector;
    job.size = AssetCache::RasterSize(size, scale);
    if (part != kWholeUnit) {
        const glm::vec2 pixels(job.size);
        // The cut was made of whole pixels and then divided by this same size, so rounding brings
        // those pixels back. A product such as 299.99998 has to become 300, where a plain cast
        // would give 299.
        job.area = {static_cast<int>(std::lround(part.x * pixels.x)), static_cast<int>(std::lround(part.y * pixels.y)),
                    static_cast<int>(std::lround(part.w * pixels.x)), static_cast<int>(std::lround(part.h * pixels.y))};
    }
    return job;
}

// Whether a picture cut for `cutFor` of it (kWholeUnit: not cut) still holds what shows, to a pixel of `pixels`.
bool StillHolds(const RectF& cutFor, const RectF& shown, glm::vec2 pixels) {
    // An empty `shown` needs no pixels, so it does not count as a miss. The tolerance is one pixel
    // as a share of the picture, and the max keeps a zero size out of the division.
    return cutFor == kWholeUnit || shown.Empty() || cutFor.Contains(shown, 1.0f / glm::max(pixels, glm::vec2(1.0f)));
}

} // namespace

AssetCache::AssetCache(RenderDevice& device) : m_device(&device) {
    // Before any worker decodes: SDL2_image may load its PNG decoder on first use.
    IMG_Init(IMG_INIT_PNG);
}

// Sprites are shared and may outlive the cache, so their art loses its pointer back and its
// texture here. The decoder goes first, which waits for the workers to end.
AssetCache::~AssetCache() {
    m_decoder.reset();
    for (auto& [path, sprite] : m_sprites) {
        if (const std::shared_ptr<SpriteArt>& art = sprite->Art()) {
            art->m_cache = nullptr;
            art->m_texture.reset();
        }
    }
}

// Sprites are kept by resolved file, so two paths that resolve to the same file share one sprite
// and one texture. A failed load is not remembered: the next call reads the file again.
std::shared_ptr<Sprite> AssetCache::LoadSprite(std::string_view path, std::string& error) {
    std::string reason;
    // A path that does not resolve falls through to OpenArt, which resolves it again and writes
    // the error for the caller.
    if (const std::optional<std::filesystem::path> resolved = m_paths.Resolve(path, reason)) {
        if (auto found = m_sprites.find(resolved->string()); found != m_sprites.end()) {
            return found->second;
        }
    }
    std::optional<ArtFile> file = OpenArt(m_paths, path, error);
    if (!file) {
        return nullptr;
    }
    auto art =
        std::make_shared<SpriteArt>(*this, file->file, std::string(path), file->picture.size, file->picture.vector);
    auto sprite = std::make_shared<Sprite>(std::move(art), std::string(path));
    m_sprites.emplace(file->file.string(), sprite);
    return sprite;
}

void AssetCache::Prefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::string ignored;
        if (const std::shared_ptr<Sprite> sprite = LoadSprite(path, ignored)) {
            SpriteArt& art = *sprite->Art();
            // Art that has a texture, is being rasterised or has failed is left alone, so
            // prefetching a path twice costs no second job.
            if (!art.m_texture && art.m_pendingJob == 0 && !art.m_failed) {
                // A drawn scale of 0 picks the screen's own scale, since nothing has been drawn
                // yet to tell a larger one.
                const float scale = RasterScale(art, 0.0f);
                Rasterise(art, scale, CentredOnScreen(art.Size(), scale, m_device->Size()));
            }
        }
    }
}

float AssetCache::ScreenScale() const {
    // Art is measured against a screen 1080 pixels high: a height of 2160 gives 2, one of 720
    // gives about 0.67.
    return static_cast<float>(m_device->Size().y) / 1080.0f;
}

float AssetCache::RasterScale(const SpriteArt& art, float drawnScale) const {
    return RasterScale(art.Size(), art.Vector(), drawnScale, ScreenScale());
}

// Gives the scale to rasterise at, which may differ from the scale drawn. With a screen scale of
// 1, art drawn at 0.5 gets 1, and art drawn at 1.3 gets 1.375, the next eighth up. Bitmaps are
// decoded as they are, so theirs is 1.
float AssetCache::RasterScale(glm::ivec2 size, bool vector, float drawnScale, float screenScale) {
    if (!vector) {
        return 1.0f;
    }
    // Art drawn at the screen's scale (most of it) is rasterised at exactly that scale; art drawn larger in steps
    // of an eighth, so that art growing in a tween is not rasterised again every frame.
    const float wanted = drawnScale <= screenScale * 1.01f ? screenScale : std::ceil(drawnScale * 8.0f) / 8.0f;
    // The longer side must stay within kMaxSide, so a very large picture may get less than the
    // scale wanted.
    const float largest = static_cast<float>(PictureSize::kMaxSide) / static_cast<float>(std::max(size.x, size.y));
    return std::min({wanted, kMaxScale, largest});
}

glm::ivec2 AssetCache::RasterSize(glm::ivec2 size, float scale) {
    // No side drops to zero: 3 x 300 at a scale of 0.1 gives 1 x 30. Jobs, cuts and the comparison
    // in TakeIn all take their size from here, which is what lets them agree to the pixel.
    return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
}

// Chooses the part of a large SVG to rasterise. `shown` and the returned part are shares of the
// picture from 0 to 1, while the work between is in pixels. A default PictureCut means the whole
// picture: for bitmaps, for pictures under kCutPixels, and when nothing is known to show.
PictureCut AssetCache::CutFor(glm::ivec2 size, bool vector, float scale, const RectF& shown, glm::vec2 screen) {
    const glm::vec2 pixels(RasterSize(size, scale));
    if (!vector || shown.Empty() || static_cast<double>(pixels.x) * pixels.y < static_cast<double>(kCutPixels)) {
        return {};
    }
    // The margin lets the picture move a little before the cut has to be replaced in earnest; it
    // is a share of the screen, but at least 8 pixels.
    const glm::vec2 margin = glm::max(screen * kCutMargin, glm::vec2(8.0f));
    // The edges are rounded outwards to whole pixels and kept inside the picture. With 4000 pixels
    // across, a quarter to three quarters showing and a margin of 100, the cut runs from 900 to
    // 3100, a part starting at 0.225 and 0.55 wide.
    const glm::vec2 low = glm::max(glm::floor(glm::vec2(shown.x, shown.y) * pixels - margin), glm::vec2(0.0f));
    const glm::vec2 high =
        glm::min(glm::ceil(glm::vec2(shown.x + shown.w, shown.y + shown.h) * pixels + margin), pixels);
    const glm::vec2 cut = high - low;
    // A cut nearly as large as the picture saves too little, so the whole is taken.
    if (cut.x * cut.y > kCutShare * pixels.x * pixels.y) {
        return {};
    }
    return {{low.x / pixels.x, low.y / pixels.y, cut.x / pixels.x, cut.y / pixels.y}, shown};
}

// The share of a picture that shows when it stands in the middle of the screen, used as a guess
// before it is drawn. A picture 3840 wide on a screen of 1920 shows half its width, from 0.25; one
// smaller than the screen shows whole.
RectF AssetCache::CentredOnScreen(glm::ivec2 size, float scale, glm::vec2 screen) {
    const glm::vec2 share = glm::min(screen / glm::vec2(RasterSize(size, scale)), glm::vec2(1.0f));
    return {(1.0f - share.x) * 0.5f, (1.0f - share.y) * 0.5f, share.x, share.y};
}

// Starts decoding with only the screen's size, before there is a cache or a device to ask. Scale
// and cut come from the same functions as in Prefetch, so the pixels suit the cache that adopts
// them.
ArtHeadStart::ArtHeadStart(const std::filesystem::path& root, const std::vector<std::string>& paths, glm::ivec2 screen)
    : decoder(std::make_unique<ArtDecoder>()) {
    const AssetPaths assetPaths(root);
    for (const std::string& path : paths) {
        std::string ignored;
        const std::optional<ArtFile> art = OpenArt(assetPaths, path, ignored);
        if (!art) {
            continue; // loading the scene names it
        }
        const glm::ivec2 size = art->picture.size;
        const bool vector = art->picture.vector;
        const float scale = AssetCache::RasterScale(size, vector, 0.0f, static_cast<float>(screen.y) / 1080.0f);
        const PictureCut cut =
            AssetCache::CutFor(size, vector, scale, AssetCache::CentredOnScreen(size, scale, screen), screen);
        // Numbers start at 1 because a pending job of 0 means that none is under way.
        const std::uint64_t id = started.size() + 1;
        started.push_back({path, id, scale, cut});
        decoder->Submit(RasterJob(id, art->file, vector, size, scale, cut.part));
    }
}

// Takes over the early decoder with its jobs. This has to happen before the cache rasterises
// anything: once it has a decoder of its own, the early work is ignored, as the two would number
// their jobs independently.
void AssetCache::Adopt(ArtHeadStart&& early) {
    if (m_decoder || !early.decoder) {
        return;
    }
    m_decoder = std::move(early.decoder);
    for (const ArtHeadStart::Started& started : early.started) {
        std::string ignored;
        if (const std::shared_ptr<Sprite> sprite = LoadSprite(started.path, ignored)) {
            SpriteArt& art = *sprite->Art();
            art.m_pendingJob = started.job;
            art.m_pendingScale = started.scale;
            art.m_pendingCut = started.cut;
            m_jobs.emplace(started.job, &art);
        }
        // Later jobs must not reuse an early number, even one whose sprite did not load. That job
        // has no entry in m_jobs, so its result is dropped.
        m_nextJob = std::max(m_nextJob, started.job + 1);
    }
}

// Returns the texture to draw with and the part of the picture it covers, or nothing while none is
// ready or after a failure. It does not wait: a missing, outgrown or wrongly cut texture is
// queued, and whatever is held is drawn meanwhile. `scale` is the scale drawn at, and `shown` the
// part in view.
SpriteArt::Held AssetCache::TextureFor(SpriteArt& art, float scale, const RectF& shown) {
    art.m_lastUse = m_frame;
    if (art.m_failed) {
        return {};
    }
    const float wanted = RasterScale(art, scale);
    const glm::vec2 pixels(RasterSize(art.Size(), wanted));
    if (art.m_texture) {
        if (!art.m_wholeOnly && !StillHolds(art.m_textureCut.cutFor, shown, pixels)) {
            // Shown elsewhere than it was cut for: it moves (or another object shows it), so it is rasterised
            // whole from now on. The part held is drawn until then.
            art.m_wholeOnly = true;
            // At least as sharp as the part it replaces. As m_wholeOnly is now set, later frames
            // do not come through here and queue it again.
            Rasterise(art, std::max(wanted, art.m_textureScale), shown);
        } else {
            // Drawn more than 10 % past the texture: a larger one is rasterised while this one is still drawn.
            const bool outgrown = std::max(scale, ScreenScale()) > art.m_textureScale * 1.1f;
            // The comparison with the pending scale keeps each frame from queueing the same job
            // again, and the one with the held scale stops art that has reached its largest scale.
            // From a texture at 1, drawing at 1.2 passes 1.1 and asks for 1.25.
            if (outgrown && wanted > art.m_textureScale && wanted > art.m_pendingScale) {
                Rasterise(art, wanted, shown);
            }
        }
        return {art.m_texture.get(), art.m_textureCut.part};
    }
    const bool pendingMisses = art.m_pendingJob != 0 && !StillHolds(art.m_pendingCut.cutFor, shown, pixels);
    if (pendingMisses) {
        art.m_wholeOnly = true; // read ahead for another place than it shows, or moving while it is rasterised
    }
    // The pending scale is 0 when no job is under way, so the first request always gets through; a
    // later one does so only for a larger scale or another place.
    if (art.m_pendingScale < wanted || pendingMisses) {
        Rasterise(art, wanted, shown);
    }
    // Notes that something drawn this frame had no texture yet; BeginFrame clears it.
    m_missed = true;
    return {};
}

// Queues one rasterising and makes it the art's current job. `shown` counts only while the art may
// still be cut.
void AssetCache::Rasterise(SpriteArt& art, float scale, const RectF& shown) {
    if (!m_decoder) {
        m_decoder = std::make_unique<ArtDecoder>();
    }
    // The older job still runs to its end in the decoder, but without this entry TakeIn ignores
    // its result, so it cannot replace the newer one.
    if (art.m_pendingJob != 0) {
        m_jobs.erase(art.m_pendingJob);
    }
    const PictureCut cut =
        art.m_wholeOnly ? PictureCut{} : CutFor(art.Size(), art.Vector(), scale, shown, m_device->Size());
    ArtDecoder::Job job = RasterJob(m_nextJob++, art.File(), art.Vector(), art.Size(), scale, cut.part);
    art.m_pendingJob = job.id;
    art.m_pendingScale = scale;
    art.m_pendingCut = cut;
    // m_jobs holds a bare pointer, so an art that leaves the cache must have its entry removed, as
    // Forget does.
    m_jobs.emplace(job.id, &art);
    m_decoder->Submit(std::move(job));
}

// Turns a finished job into the art's texture. It calls the render device, so it belongs on the
// thread that draws and not on a worker.
void AssetCache::TakeIn(ArtDecoder::Result& result) {
    const auto found = m_jobs.find(result.id);
    if (found == m_jobs.end()) {
        return; // superseded by a larger rasterising
    }
    SpriteArt& art = *found->second;
    m_jobs.erase(found);
    const float scale = art.m_pendingScale;
    art.m_pendingJob = 0;
    art.m_pendingScale = 0.0f;
    std::string reason = result.error;
    std::shared_ptr<Texture> texture = result.pixels ? m_device->CreateTexture(result.pixels.get(), reason) : nullptr;
    if (!texture) {
        // A failure is final: TextureFor and Prefetch do not try this art again, so the error is
        // logged once and not every frame.
        art.m_failed = true;
        Log::Error(Quoted("sprite", art.Path(), reason));
        return;
    }
    // The texture being replaced leaves the byte count before the new one enters it.
    if (art.m_texture) {
        m_textureBytes -= art.m_texture->Bytes();
    }
    m_textureBytes += texture->Bytes();
    art.m_texture = std::move(texture);
    art.m_textureScale = scale;
    // The decoder rasterises a picture it cannot cut whole.
    const glm::ivec2 whole = RasterSize(art.Size(), scale);
    // The area tells what the decoder really did. If it covers the full size, the planned cut must
    // not be recorded, or the whole picture would be drawn as if it were the part.
    const bool cut = result.area != PixelArea{0, 0, whole.x, whole.y} && !result.area.Empty();
    art.m_textureCut = cut ? art.m_pendingCut : PictureCut{};
    art.m_pendingCut = {};
}

// The order matters. Results come in first, so their bytes count against the budget, and Evict
// runs before the frame number rises, while an m_lastUse equal to m_frame still means drawn in the
// frame just ended.
void AssetCache::BeginFrame() {
    if (m_decoder) {
        for (ArtDecoder::Result& result : m_decoder->TakeFinished()) {
            TakeIn(result);
        }
    }
    Evict();
    ++m_frame;
    m_missed = false;
}

// Waits for all queued art and takes it in without starting a frame, so the frame number, m_missed
// and the budget are left to BeginFrame.
void AssetCache::FinishPending() {
    if (!m_decoder) {
        return;
    }
    m_decoder->WaitAll();
    for (ArtDecoder::Result& result : m_decoder->TakeFinished()) {
        TakeIn(result);
    }
}

// Drops textures, those unused longest first, until the budget is met. The total may stay above it
// when the last frame drew that much.
void AssetCache::Evict() {
    if (m_textureBytes <= m_textureBudget) {
        return;
    }
    std::vector<SpriteArt*> held;
    for (auto& [path, sprite] : m_sprites) {
        SpriteArt* art = sprite->Art().get();
        // What the last frame drew stays: dropping it would only rasterise it again at once.
        if (art != nullptr && art->m_texture && art->m_lastUse < m_frame) {
            held.push_back(art);
        }
    }
    std::sort(held.begin(), held.end(),
              [](const SpriteArt* a, const SpriteArt* b) { return a->m_lastUse < b->m_lastUse; });
    for (SpriteArt* art : held) {
        if (m_textureBytes <= m_textureBudget) {
            break;
        }
        m_textureBytes -= art->m_texture->Bytes();
        art->m_texture.reset();
        // With no scale and no cut held, the next TextureFor starts afresh. The sprite stays in
        // the cache, and m_wholeOnly keeps what was learnt about its movement.
        art->m_textureScale = 0.0f;
        art->m_textureCut = {};
    }
}

// Decodes and uploads at once on the calling thread. The sprite is not entered in m_sprites nor
// its bytes in m_textureBytes, so Evict leaves it alone and it lives as long as its holders keep
// it.
std::shared_ptr<Sprite> AssetCache::SpriteFromBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string& error) {
    if (bytes.empty()) {
        error = "cannot decode image '" + name + "': no bytes";
        return nullptr;
    }
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "cannot decode image '" + name + "': too large";
        return nullptr;
    }
    if (!PngChunksFit(bytes)) {
        error = "cannot decode image '" + name + "': damaged PNG (a chunk runs past the end)";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream, also when decoding fails. The stream reads straight
    // from `bytes`, which must stay valid until the load returns.
    const SurfacePtr surface(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "cannot decode image '" + name + "': " + (surface ? "the picture is empty" : IMG_GetError());
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<Texture> texture = m_device->CreateTexture(surface.get(), reason);
    if (!texture) {
        error = "cannot decode image '" + name + "': " + reason;
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), RectF{}, std::move(name));
}

std::shared_ptr<Font> AssetCache::LoadFont(std::string_view path, int pixelSize, std::string& error) {
    const std::optional<std::filesystem::path> file = ResolveFont(m_paths, path, error);
    if (!file) {
        return nullptr;
    }
    // One entry per file and pixel size, since a font is opened at a fixed size: a.ttf at 24 and
    // at 32 are two fonts.
    const std::string key = file->string() + '#' + std::to_string(pixelSize);
    // A count of requests serves as the clock for finding the font unused longest.
    ++m_fontUses;
    if (auto found = m_fonts.find(key); found != m_fonts.end()) {
        found->second.lastUse = m_fontUses;
        return found->second.font;
    }
    std::string reason;
    std::shared_ptr<Font> font = Font::Open(*file, pixelSize, reason);
    if (!font) {
        // For an empty path the message names the default file that was tried.
        error = Quoted("font", path.empty() ? file->string() : path, reason);
        return nullptr;
    }
    // Makes room before adding, so the cache holds at most kMaxFonts. Only the cache's share is
    // dropped; whoever still holds the font keeps it.
    if (m_fonts.size() >= kMaxFonts) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        m_fonts.erase(oldest);
    }
    m_fonts.emplace(key, CachedFont{font, m_fontUses});
    return font;
}

// Makes the next LoadSprite read the file anew. `file` must be spelled as the resolved path, which
// is the key. Sprites already handed out stay alive, but their art has no texture and no cache any
// more.
void AssetCache::Forget(const std::filesystem::path& file) {
    const auto found = m_sprites.find(file.string());
    if (found == m_sprites.end()) {
        return;
    }
    if (const std::shared_ptr<SpriteArt>& art = found->second->Art()) {
        // The entry points at this art, which may be freed when the sprite is erased below; a late
        // result must not find it.
        if (art->m_pendingJob != 0) {
            m_jobs.erase(art->m_pendingJob);
        }
        if (art->m_texture) {
            m_textureBytes -= art->m_texture->Bytes();
        }
        art->m_texture.reset();
        art->m_cache = nullptr;
    }
    m_sprites.erase(found);
}

// Decodes the picture in full and throws it away, because damage after the header does not show in
// OpenArt. An SVG is rasterised at its own size. No device is needed.
bool AssetCache::CheckSprite(const AssetPaths& paths, std::string_view path, std::string& error) {
    const std::optional<ArtFile> art = OpenArt(paths, path, error);
    if (!art) {
        return false;
    }
    std::string reason;
    if (!ArtDecoder::Decode({0, art->file, art->picture.vector, art->picture.size}, reason)) {
        error = Quoted("sprite", path, reason);
        return false;
    }
    return true;
}

bool AssetCache::CheckFont(const AssetPaths& paths, std::string_view path, std::string& error) {
    const std::optional<std::filesystem::path> file = ResolveFont(paths, path, error);
    if (!file) {
        return false;
    }
    std::string reason;
    // Only whether the font opens matters here, so one size stands for all.
    if (!Font::Open(*file, 16, reason)) {
        error = Quoted("font", path, reason);
        return false;
    }
    return true;
}

} // namespace sudsy
