#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace sudsy {

class RenderDevice;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    // Font asset path (relative to the asset root, or absolute); empty is the game font (Andika, else DejaVu Sans).
    std::string font;
    // Em size in the units of the box the text is laid out in (see RenderDevice::DrawText); rounded to whole pixels.
    float size = 32.0f;
    Color color;
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    // Break lines at word boundaries to fit the box width; without it lines break at newlines only.
    bool wrap = true;
};

// Turns strings into textures of white text on transparent (tinted when drawn), cached by (text, font, size,
// wrap width, alignment). The cache is bounded by entry count and bytes and drops the least recently used, so
// a label that changes every frame costs one render per change and nothing piles up. Measuring keeps only the
// size: the sizes a text tries while it is fitted into its box hold no texture.
class TextRenderer {
public:
    static constexpr std::size_t kDefaultMaxEntries = 512;
    static constexpr std::size_t kDefaultMaxBytes = 32u << 20;

    explicit TextRenderer(RenderDevice& device, std::size_t maxEntries = kDefaultMaxEntries,
                          std::size_t maxBytes = kDefaultMaxBytes);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `wrapWidth` in pixels, 0 for no word wrapping; `align` places the lines of a multi-line text among
    // themselves. nullptr for an empty text (no error) or on failure (error set).
    std::shared_ptr<Texture> Render(std::string_view text, const std::string& font, int pixelSize, int wrapWidth,
                                    HAlign align, std::string& error);
    // The size in pixels Render's texture has; (0, 0) for an empty text or on failure (error set).
    glm::ivec2 Measure(std::string_view text, const std::string& font, int pixelSize, int wrapWidth, HAlign align,
                       std::string& error);

    std::size_t Entries() const { return m_entries.size(); }
    std::size_t Bytes() const { return m_bytes; }
    std::uint64_t Hits() const { return m_hits; }
    std::uint64_t Misses() const { return m_misses; }
    void Clear();

private:
    struct Entry {
        std::string key;
        glm::ivec2 size{0};
        // Null while the text has only been measured.
        std::shared_ptr<Texture> texture;
    };

    // The cached entry of the text, made (measured, and drawn when `withTexture`) if needed; null on failure.
    Entry* Lookup(std::string_view text, const std::string& font, int pixelSize, int wrapWidth, HAlign align,
                  bool withTexture, std::string& error);
    void Trim();

    RenderDevice* m_device;
    std::size_t m_maxEntries;
    std::size_t m_maxBytes;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
    std::size_t m_bytes = 0;
    std::uint64_t m_hits = 0;
    std::uint64_t m_misses = 0;
    std::string m_key;
};

} // namespace sudsy
