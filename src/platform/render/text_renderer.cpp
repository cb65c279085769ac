/*
 * Renders strings through SDL_ttf and keeps the results in a least-recently-used cache. Render and
 * Measure both go through Lookup, which builds a key, moves a matching entry to the front of the
 * list or adds a new one there, and then trims from the back. The index holds views into the keys
 * stored in the list, so an index entry has to be removed before its list node is.
 */
#include "platform/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/asset_cache.h"
#include "platform/render/render_device.h"

namespace sudsy {

TextRenderer::TextRenderer(RenderDevice& device, std::size_t maxEntries, std::size_t maxBytes)
    : m_device(&device), m_maxEntries(maxEntries > 0 ? maxEntries : 1), m_maxBytes(maxBytes) {}

std::shared_ptr<Texture> TextRenderer::Render(std::string_view text, const std::string& font, int pixelSize,
                                              int wrapWidth, HAlign align, std::string& error) {
    const Entry* entry = Lookup(text, font, pixelSize, wrapWidth, align, true, error);
    return entry != nullptr ? entry->texture : nullptr;
}

// The size comes from a surface that is really rendered, so a first measurement costs a full
// render, and a later Render of the same text draws it again to fill in the texture.
glm::ivec2 TextRenderer::Measure(std::string_view text, const std::string& font, int pixelSize, int wrapWidth,
                                 HAlign align, std::string& error) {
    const Entry* entry = Lookup(text, font, pixelSize, wrapWidth, align, false, error);
    return entry != nullptr ? entry->size : glm::ivec2(0);
}

TextRenderer::Entry* TextRenderer::Lookup(std::string_view text, const std::string& font, int pixelSize, int wrapWidth,
                                          HAlign align, bool withTexture, std::string& error) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    // For example "Hi" in a.ttf at 32 pixels, unwrapped and centred, gives Hi, 0x1f, a.ttf, 0x1f,
    // then 32/0/1.
    m_key.assign(text);
    m_key += '\x1f';
    m_key += font;
    m_key += '\x1f';
    m_key += std::to_string(pixelSize);
    m_key += '/';
    m_key += std::to_string(wrapWidth);
    m_key += '/';
    m_key += std::to_string(static_cast<int>(align));
    Entry* entry = nullptr;
    if (auto found = m_index.find(m_key); found != m_index.end()) {
        // Splicing relinks the node without moving it, so the iterator and the key view in m_index
        // stay valid.
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        entry = &m_entries.front();
        // An entry that was only measured does not satisfy Render: it counts as a miss and gets
        // its texture below.
        if (entry->texture || !withTexture) {
            ++m_hits;
            return entry;
        }
    }
    ++m_misses;

    std::shared_ptr<Font> face = m_device->Assets().LoadFont(font, pixelSize, error);
    if (!face) {
        return nullptr;
    }
    // A string with a NUL inside stops there for SDL_ttf; the key keeps the whole text.
    const std::string terminated(text);
    // Indexed by HAlign, so the order has to stay Left, Center, Right.
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(face->Handle(), kAlign[static_cast<int>(align)]);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(face->Handle(), terminated.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (surface == nullptr) {
        error = std::string("cannot render text: ") + TTF_GetError();
        return nullptr;
    }
    const glm::ivec2 size(surface->w, surface->h);
    std::shared_ptr<Texture> texture;
    if (withTexture) {
        texture = m_device->CreateTexture(surface, error);
    }
    SDL_FreeSurface(surface);
    if (withTexture && !texture) {
        return nullptr;
    }
    if (entry == nullptr) {
        m_entries.push_front(Entry{m_key, size, nullptr});
        // The view must point at the list's own copy of the key, because the next lookup
        // overwrites m_key.
        m_index.emplace(m_entries.front().key, m_entries.begin());
        entry = &m_entries.front();
    }
    if (texture) {
        entry->texture = std::move(texture);
        m_bytes += entry->texture->Bytes();
    }
    Trim();
    return &m_entries.front();
}

void TextRenderer::Trim() {
    // The newest entry stays even when it alone is over the byte budget: it is being drawn.
    while (m_entries.size() > 1 && (m_entries.size() > m_maxEntries || m_bytes > m_maxBytes)) {
        const Entry& oldest = m_entries.back();
        // An entry without a texture frees no bytes; one of 200 x 50 pixels gives back 40000.
        m_bytes -= oldest.texture ? oldest.texture->Bytes() : 0;
        m_index.erase(oldest.key);
        m_entries.pop_back();
    }
}

void TextRenderer::Clear() {
    m_index.clear();
    m_entries.clear();
    m_bytes = 0;
}

} // namespace sudsy
