#include "platform/render/sprite_art.h"

#include "platform/render/asset_cache.h"

namespace sudsy {

SpriteArt::Held SpriteArt::TextureFor(float scale, const RectF& shown) {
    // Art outliving its cache (and so its renderer) draws nothing.
    return m_cache != nullptr ? m_cache->TextureFor(*this, scale, shown) : Held{};
}

} // namespace sudsy
