/*
 * Opens fonts so that those of one file share a face, and the faces share one start of SDL_ttf.
 * Both are found again through static weak pointers, so they close when their last user goes and
 * are opened anew on the next request. Because the face is shared, its size is changing state:
 * Handle() sets it back before each use.
 */
#include "platform/render/font.h"

#include <SDL_ttf.h>

#include <map>

namespace sudsy {
namespace {

// Made only after TTF_Init succeeded, so that each TTF_Quit has its matching start.
struct TtfLibrary {
    TtfLibrary() = default;
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    ~TtfLibrary() { TTF_Quit(); }
};

// One initialisation shared by every open face; the library shuts down with the last one.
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

struct Font::Face {
    Face(TTF_Font* font, int pixelSize, std::shared_ptr<void> library)
        : handle(font), size(pixelSize), library(std::move(library)) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // The destructor's body runs before the members are released, so the library is still up when
    // the font closes.
    ~Face() { TTF_CloseFont(handle); }

    // On failure `size` keeps its old value, so the next call tries again instead of taking the
    // change as done.
    bool SetSize(int pixelSize) {
        if (size != pixelSize && TTF_SetFontSize(handle, pixelSize) != 0) {
            return false;
        }
        size = pixelSize;
        return true;
    }

    TTF_Font* handle;
    int size;
    std::shared_ptr<void> library; // declared last: the library outlives the face
};

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int pixelSize, std::string& error) {
    if (pixelSize <= 0) {
        error = "font size must be positive";
        return nullptr;
    }
    static std::map<std::filesystem::path, std::weak_ptr<Face>> faces;
    std::shared_ptr<Face> face = faces[file].lock();
    if (!face) {
        std::shared_ptr<void> library = AcquireLibrary(error);
        if (!library) {
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (font == nullptr) {
            error = TTF_GetError();
            return nullptr;
        }
        face = std::make_shared<Face>(font, pixelSize, std::move(library));
        faces[file] = face;
    }
    // Does nothing for a face just opened at this size; a shared one is resized now, so a size it
    // refuses fails here and not when text is drawn.
    if (!face->SetSize(pixelSize)) {
        error = "cannot size the font to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError();
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), file, pixelSize));
}

TTF_Font* Font::Handle() const {
    // With fonts of 24 and 36 pixels on one face, the handle keeps this font's size only until the
    // other's Handle() is called.
    m_face->SetSize(m_pixelSize); // a size the face took when this font was opened
    return m_face->handle;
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

} // namespace sudsy
