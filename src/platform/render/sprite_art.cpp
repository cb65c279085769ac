#include "platform/render/sprite_art.h"

#include "platform/render/asset_cache.h"

namespace sudsy {

const Texture* SpriteArt::TextureFor(float scale) {
    // Art outliving its cache (and so its renderer) draws nothing.
    return m_cache != nullptr ? m_cache->TextureFor(*this, scale) : nullptr;
}

} // namespace sudsy
