/*
 * Renders text with SDL_ttf through Font handles and compares the pixels, to show that two sizes
 * opened from one file do not disturb each other. Drawing alternates small, large, small, large,
 * so each size is drawn again after the other has used the shared face.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "platform/render/font.h"

namespace sudsy {
namespace {

struct Rendered {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> pixels;
};

// Asks for Handle() at each render, because fonts sharing a face return the same pointer. Rows are
// copied without the padding that pitch may add, so equal pictures compare equal. A failed render
// returns an empty result.
Rendered Render(const Font& font, const char* text) {
    Rendered out;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font.Handle(), text, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return out;
    }
    out.w = surface->w;
    out.h = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        out.pixels.insert(out.pixels.end(), row, row + surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return out;
}

// The sizes of one file share a face: each font must still draw exactly as it did before the others were used.
TEST(FontTest, FontsOfOneFileDrawAtTheirOwnSizesWhateverWasDrawnBefore) {
    std::string error;
    const std::shared_ptr<Font> small = Font::Open(Font::DefaultFile(), 20, error);
    ASSERT_TRUE(small) << error;
    const Rendered alone = Render(*small, "Splash 42");
    // Two failed renders would compare equal, so the first must have produced something.
    ASSERT_GT(alone.w, 0);

    const std::shared_ptr<Font> large = Font::Open(Font::DefaultFile(), 48, error);
    ASSERT_TRUE(large) << error;
    EXPECT_EQ(small->Handle(), large->Handle()) << "one face for the file";
    const Rendered big = Render(*large, "Splash 42");
    EXPECT_GT(big.h, alone.h * 2);

    const Rendered again = Render(*small, "Splash 42");
    EXPECT_EQ(again.w, alone.w);
    EXPECT_EQ(again.h, alone.h);
    EXPECT_TRUE(again.pixels == alone.pixels);
    EXPECT_EQ(Render(*large, "Splash 42").pixels, big.pixels);
}

TEST(FontTest, RefusesSizesBelowOnePixelAndMissingFiles) {
    std::string error;
    EXPECT_FALSE(Font::Open(Font::DefaultFile(), 0, error));
    EXPECT_EQ(error, "font size must be positive");
    // Otherwise the first message would satisfy the last check.
    error.clear();
    EXPECT_FALSE(Font::Open("/nonexistent/font.ttf", 20, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace sudsy
