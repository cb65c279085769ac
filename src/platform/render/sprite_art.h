#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/geometry.h"
#include "platform/render/texture.h"

namespace sudsy {

class AssetCache;

// How much of a picture a texture holds: `part` of its unit square (kWholeUnit: all of it), cut for the part
// `cutFor` that was on screen (kWholeUnit when not cut).
struct PictureCut {
    RectF part = kWholeUnit;
    RectF cutFor = kWholeUnit;
};

// The picture of one art file as the asset cache keeps it: its size from the file's header, and a texture that the
// cache rasterises when it is drawn, at a scale of the authored size, drops when over its memory budget, and
// rasterises again larger when it is drawn larger. A large picture mostly off screen (a background wider than the
// screen) is rasterised only for the part the screen shows, until it is seen to move. Game thread only.
class SpriteArt {
public:
    SpriteArt(AssetCache& cache, std::filesystem::path file, std::string path, glm::ivec2 size, bool vector)
        : m_cache(&cache), m_file(std::move(file)), m_path(std::move(path)), m_size(size), m_vector(vector) {}

    // The texture (nullptr while it is being rasterised) and the part of the picture it holds, in the picture's
    // unit square.
    struct Held {
        const Texture* texture = nullptr;
        RectF part = kWholeUnit;
    };
    // What to draw the picture with at `scale` times the authored size, when `shown` of its unit square is on
    // screen (empty: none of it).
    Held TextureFor(float scale, const RectF& shown);

    const std::filesystem::path& File() const { return m_file; }
    const std::string& Path() const { return m_path; }
    glm::ivec2 Size() const { return m_size; }
    bool Vector() const { return m_vector; }
    // The texture as it stands (nullptr before its first drawing, after eviction, or after a failure).
    const std::shared_ptr<Texture>& CurrentTexture() const { return m_texture; }

private:
    friend class AssetCache;

    AssetCache* m_cache;
    std::filesystem::path m_file;
    std::string m_path;
    glm::ivec2 m_size;
    bool m_vector;
    std::shared_ptr<Texture> m_texture;
    // Scale of the texture held and of the rasterising under way (0: none under way).
    float m_textureScale = 0.0f;
    float m_pendingScale = 0.0f;
    // What the texture holds of the picture, and what the rasterising under way will.
    PictureCut m_textureCut;
    PictureCut m_pendingCut;
    // Seen in two places on screen (it moves, or two objects show it): always rasterised whole.
    bool m_wholeOnly = false;
    std::uint64_t m_pendingJob = 0;
    std::uint64_t m_lastUse = 0;
    // A picture that failed to decode is not tried again.
    bool m_failed = false;
};

} // namespace sudsy
