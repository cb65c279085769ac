#include "platform/render/art_decoder.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/render/render_test_support.h"

namespace sudsy {
namespace {

struct Difference {
    bool sameSize = false;
    int largest = 0;
    // Channels of pixels off by more than 8.
    double shareOff = 0.0;
};

Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference difference;
    difference.sameSize = a.w == b.w && a.h == b.h && a.format->format == b.format->format;
    if (!difference.sameSize) {
        return difference;
    }
    long off = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < a.w * 4; ++x) {
            const int d = std::abs(rowA[x] - rowB[x]);
            difference.largest = std::max(difference.largest, d);
            off += d > 8;
        }
    }
    difference.shareOff = static_cast<double>(off) / (static_cast<double>(a.w) * a.h * 4);
    return difference;
}

// The pixels `area` of `whole`.
SurfacePtr Cut(const SDL_Surface& whole, PixelArea area) {
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, whole.format->format));
    for (int y = 0; part && y < area.h; ++y) {
        std::memcpy(static_cast<Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(y) * part->pitch,
                    static_cast<const Uint8*>(whole.pixels) + static_cast<std::ptrdiff_t>(area.y + y) * whole.pitch +
                        static_cast<std::ptrdiff_t>(area.x) * 4,
                    static_cast<std::size_t>(area.w) * 4);
    }
    return part;
}

// A large picture is rasterised in bands on several workers; stitched, it is the picture rasterised whole, seams
// included. A part of a picture is those pixels of the whole one. One whose size has another shape than its view
// box (letterboxed) is rasterised whole, whatever part was asked for.
TEST(ArtDecoderTest, LargePicturesRasterisedInBandsOrInPartMatchTheWholePicture) {
    test::TempDir dir;
    const PixelArea whole{0, 0, 1200, 750};
    const struct {
        const char* name;
        const char* root;
        PixelArea area;
        PixelArea made;
    } cases[] = {
        {"banded", R"(width="1600" height="1000" viewBox="-100 -50 1600 1000")", {}, whole},
        {"view box only", R"(viewBox="0 0 1600 1000")", {}, whole},
        {"letterboxed", R"(width="1600" height="1000" viewBox="0 0 1000 1000")", {}, whole},
        {"a part, banded",
         R"(width="1600" height="1000" viewBox="-100 -50 1600 1000")",
         {150, 40, 900, 660},
         {150, 40, 900, 660}},
        {"a small part", R"(viewBox="0 0 1600 1000")", {1000, 700, 200, 50}, {1000, 700, 200, 50}},
        {"a part of a letterboxed picture",
         R"(width="1600" height="1000" viewBox="0 0 1000 1000")",
         {150, 40, 900, 660},
         whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.Path() / "big.svg";
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << c.root << R"svg(>
            <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
              <stop offset="0" stop-color="#ff8000"/><stop offset="1" stop-color="#0040ff"/></linearGradient></defs>
            <rect x="-100" y="-50" width="1600" height="1000" fill="url(#g)"/>
            <circle cx="700" cy="450" r="380" fill="#ffffff" stroke="#202040" stroke-width="24"/>
            <path d="M0 900 C400 100 1000 1100 1400 0" fill="none" stroke="#00a050" stroke-width="40"/></svg>)svg";
        const ArtDecoder::Job job{1, file, true, {1200, 750}, c.area};
        std::string error;
        const SurfacePtr all = ArtDecoder::Decode(job, error);
        ASSERT_TRUE(all) << error;

        ArtDecoder decoder(3);
        decoder.Submit(job);
        decoder.WaitAll();
        std::vector<ArtDecoder::Result> results = decoder.TakeFinished();
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].pixels) << results[0].error;
        EXPECT_EQ(results[0].id, 1u);
        EXPECT_EQ(results[0].area, c.made);
        const Difference difference = Compare(*Cut(*all, c.made), *results[0].pixels);
        EXPECT_TRUE(difference.sameSize);
        // An edge that lies on one of the rasteriser's five sub-rows per pixel may round to the next one (51
        // levels of coverage) in a band; nothing else differs.
        EXPECT_LE(difference.largest, 52);
        EXPECT_LT(difference.shareOff, 0.005);
    }
}

} // namespace
} // namespace sudsy
