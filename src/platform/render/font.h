#pragma once

#include <filesystem>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sudsy {

// A TrueType font at one pixel size (SDL2_ttf). The fonts of one file share one open face, set to each font's size
// as it is used: a face holds about 200 KB (FreeType's and HarfBuzz's tables), and a scene's labels fitted to their
// boxes ask for a dozen sizes. Fonts are used from one thread, the game's; each keeps the TTF library initialised
// while it lives.
class Font {
public:
    static constexpr const char* kGameFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    static constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static std::shared_ptr<Font> Open(const std::filesystem::path& file, int pixelSize, std::string& error);

    // Andika (made for beginning readers) when installed, else DejaVu Sans; empty when neither is.
    static std::filesystem::path DefaultFile();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The file's face at this font's size, for the SDL_ttf call that follows.
    TTF_Font* Handle() const;
    int PixelSize() const { return m_pixelSize; }
    const std::filesystem::path& File() const { return m_file; }

    struct Face;

private:
    Font(std::shared_ptr<Face> face, std::filesystem::path file, int pixelSize)
        : m_face(std::move(face)), m_file(std::move(file)), m_pixelSize(pixelSize) {}

    std::shared_ptr<Face> m_face;
    std::filesystem::path m_file;
    int m_pixelSize;
};

} // namespace sudsy
