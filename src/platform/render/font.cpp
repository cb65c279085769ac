#include "platform/render/font.h"

#include <SDL_ttf.h>

namespace sudsy {
namespace {

struct TtfLibrary {
    TtfLibrary() = default;
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    ~TtfLibrary() { TTF_Quit(); }
};

// One initialisation shared by every open font; the library shuts down with the last font.
std::shared_ptr<void> AcquireLibrary(std::string& error) {
    static std::weak_ptr<TtfLibrary> shared;
    if (auto library = shared.lock()) {
        return library;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    auto library = std::make_shared<TtfLibrary>();
    shared = library;
    return library;
}

} // namespace

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int pixelSize, std::string& error) {
    if (pixelSize <= 0) {
        error = "font size must be positive";
        return nullptr;
    }
    std::shared_ptr<void> library = AcquireLibrary(error);
    if (!library) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(font, file, pixelSize, std::move(library)));
}

std::filesystem::path Font::DefaultFile() {
    std::error_code ignored;
    for (const char* file : {kGameFontFile, kFallbackFontFile}) {
        if (std::filesystem::is_regular_file(file, ignored)) {
            return file;
        }
    }
    return {};
}

Font::~Font() {
    TTF_CloseFont(m_font);
}

} // namespace sudsy
