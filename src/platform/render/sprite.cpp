/*
 * Builds sprites from either a fixed texture or an art file, and answers what to draw them with. A
 * fixed texture is returned with its own rectangle, while art is asked for a texture that suits
 * the drawn size, which may not be there yet.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/sprite_art.h"

namespace sudsy {

Sprite::Sprite(std::shared_ptr<Texture> texture, RectF rect, std::string path, float pixelsPerUnit, glm::vec2 pivot)
    : m_texture(std::move(texture)), m_rect(rect), m_path(std::move(path)),
      m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit), m_pivot(pivot) {
    // Without a texture the rectangle stays empty.
    if (m_rect.Empty() && m_texture) {
        m_rect = {0.0f, 0.0f, static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())};
    }
    m_name = std::filesystem::path(m_path).stem().string();
}

Sprite::Sprite(std::shared_ptr<SpriteArt> art, std::string path)
    : m_art(std::move(art)), m_path(std::move(path)), m_pixelsPerUnit(kDefaultPixelsPerUnit), m_pivot(0.5f, 0.5f) {
    const glm::ivec2 size = m_art ? m_art->Size() : glm::ivec2(0);
    m_rect = {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    m_name = std::filesystem::path(m_path).stem().string();
}

Sprite::Drawable Sprite::ForDrawing(glm::vec2 drawnPixels, const RectF& shown) const {
    if (!m_art) {
        return {m_texture.get(), m_rect};
    }
    // The larger ratio wins, so neither axis is short of pixels: a 200 x 100 picture drawn at 300
    // x 250 gives 1.5 and 2.5, hence 2.5. An empty rectangle would divide by zero, so it uses 1.
    const float scale = m_rect.Empty() ? 1.0f : std::max(drawnPixels.x / m_rect.w, drawnPixels.y / m_rect.h);
    const SpriteArt::Held held = m_art->TextureFor(scale, shown);
    if (held.texture == nullptr) {
        return {};
    }
    // A sprite of an art file is its whole picture, which the texture holds at any scale, or a part of it.
    const glm::vec2 size(held.texture->Size());
    // The source is measured in the held texture's pixels, not in m_rect's authored ones, because
    // the two differ whenever the scale is not 1.
    return {held.texture, {0.0f, 0.0f, size.x, size.y}, held.part};
}

} // namespace sudsy
