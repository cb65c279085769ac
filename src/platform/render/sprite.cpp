#include "platform/render/sprite.h"

#include <filesystem>

namespace sudsy {

Sprite::Sprite(std::shared_ptr<Texture> texture, RectF rect, std::string path, float pixelsPerUnit, glm::vec2 pivot)
    : m_texture(std::move(texture)), m_rect(rect), m_path(std::move(path)),
      m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit), m_pivot(pivot) {
    if (m_rect.Empty() && m_texture) {
        m_rect = {0.0f, 0.0f, static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())};
    }
    m_name = std::filesystem::path(m_path).stem().string();
}

} // namespace sudsy
