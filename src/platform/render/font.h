#pragma once

#include <filesystem>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sudsy {

// A TrueType font opened at one pixel size (SDL2_ttf). Each font keeps the TTF library initialised while it lives.
class Font {
public:
    static constexpr const char* kGameFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    static constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static std::shared_ptr<Font> Open(const std::filesystem::path& file, int pixelSize, std::string& error);

    // Andika (made for beginning readers) when installed, else DejaVu Sans; empty when neither is.
    static std::filesystem::path DefaultFile();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    TTF_Font* Handle() const { return m_font; }
    int PixelSize() const { return m_pixelSize; }
    const std::filesystem::path& File() const { return m_file; }

private:
    Font(TTF_Font* font, std::filesystem::path file, int pixelSize, std::shared_ptr<void> library)
        : m_font(font), m_file(std::move(file)), m_pixelSize(pixelSize), m_library(std::move(library)) {}

    TTF_Font* m_font;
    std::filesystem::path m_file;
    int m_pixelSize;
    std::shared_ptr<void> m_library;
};

} // namespace sudsy
