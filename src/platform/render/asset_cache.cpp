#include "platform/render/asset_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>

#include "platform/render/render_device.h"

namespace sudsy {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string Quoted(std::string_view kind, std::string_view path, std::string_view reason) {
    return "cannot load " + std::string(kind) + " '" + std::string(path) + "': " + std::string(reason);
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

// The decoded picture of an asset path, or nullptr with the complete error text.
SurfacePtr LoadSurface(const AssetPaths& paths, std::string_view path, std::filesystem::path* resolvedOut,
                       std::string& error) {
    std::string reason;
    const std::optional<std::filesystem::path> file = paths.Resolve(path, reason);
    if (!file) {
        error = Quoted("sprite", path, reason);
        return nullptr;
    }
    if (!IsFile(*file)) {
        error = Quoted("sprite", path, "no such file (" + file->string() + ")");
        return nullptr;
    }
    SurfacePtr surface(IMG_Load(file->c_str()));
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = Quoted("sprite", path, surface ? "the picture is empty" : IMG_GetError());
        return nullptr;
    }
    if (resolvedOut != nullptr) {
        *resolvedOut = *file;
    }
    return surface;
}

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
    while (at + 12 <= bytes.size()) {
        const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                     (std::uint64_t{bytes[at + 2]} << 8) | std::uint64_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

} // namespace

AssetCache::AssetCache(RenderDevice& device) : m_device(&device) {}

std::shared_ptr<Sprite> AssetCache::LoadSprite(std::string_view path, std::string& error) {
    std::string reason;
    const std::optional<std::filesystem::path> resolved = m_paths.Resolve(path, reason);
    if (resolved) {
        if (auto found = m_sprites.find(resolved->string()); found != m_sprites.end()) {
            return found->second;
        }
    }
    std::filesystem::path file;
    SurfacePtr surface = LoadSurface(m_paths, path, &file, error);
    if (!surface) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = m_device->CreateTexture(surface.get(), reason);
    if (!texture) {
        error = Quoted("sprite", path, reason);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(std::move(texture), RectF{}, std::string(path));
    m_sprites.emplace(file.string(), sprite);
    return sprite;
}

std::shared_ptr<Sprite> AssetCache::SpriteFromBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string& error) {
    if (bytes.empty()) {
        error = "cannot decode image '" + name + "': no bytes";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "cannot decode image '" + name + "': too large";
        return nullptr;
    }
    if (!PngChunksFit(bytes)) {
        error = "cannot decode image '" + name + "': damaged PNG (a chunk runs past the end)";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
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
    const std::string key = file->string() + '#' + std::to_string(pixelSize);
    ++m_fontUses;
    if (auto found = m_fonts.find(key); found != m_fonts.end()) {
        found->second.lastUse = m_fontUses;
        return found->second.font;
    }
    std::string reason;
    std::shared_ptr<Font> font = Font::Open(*file, pixelSize, reason);
    if (!font) {
        error = Quoted("font", path.empty() ? file->string() : path, reason);
        return nullptr;
    }
    if (m_fonts.size() >= kMaxFonts) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        m_fonts.erase(oldest);
    }
    m_fonts.emplace(key, CachedFont{font, m_fontUses});
    return font;
}

void AssetCache::Forget(const std::filesystem::path& file) {
    m_sprites.erase(file.string());
}

void AssetCache::ReleaseUnused() {
    std::erase_if(m_sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool AssetCache::CheckSprite(const AssetPaths& paths, std::string_view path, std::string& error) {
    return LoadSurface(paths, path, nullptr, error) != nullptr;
}

bool AssetCache::CheckFont(const AssetPaths& paths, std::string_view path, std::string& error) {
    const std::optional<std::filesystem::path> file = ResolveFont(paths, path, error);
    if (!file) {
        return false;
    }
    std::string reason;
    if (!Font::Open(*file, 16, reason)) {
        error = Quoted("font", path, reason);
        return false;
    }
    return true;
}

} // namespace sudsy
