/*
 * Feeds PNG, JPEG and SVG bytes to the picture decoder and checks sizes, pixels, error texts,
 * budget charges and delivery. Most tests go through one helper that decodes synchronously on the
 * calling thread and returns the surface or an error. The last test takes the asynchronous path:
 * requests go in by id, results wait in a queue, and callbacks run on the thread that drains it,
 * unless the request was cancelled first.
 */
#include "platform/ads/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <thread>

#include "platform/ads/picture_budget.h"
#include "platform/ads/picture_test_support.h"
#include "platform/net/main_thread_queue.h"

namespace sudsy {
namespace {

using namespace picture_test;

// Stop flag for the helper below: const and false, so its decodes are never told to stop.
const std::atomic<bool> kGoOn{false};

// Reads four bytes in R, G, B, A order, so the surface must hold 32-bit pixels in that byte order,
// with x and y inside it. Rows lie `pitch` bytes apart, which may be more than width * 4. The ints
// let callers compare and print channels as numbers.
std::array<int, 4> PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch +
                    static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Only views `bytes`; a temporary argument is fine because decoding ends before the call returns.
// The default slot of 0 x 0 asks for the picture's own size.
DecodedPicture Decode(const std::string& bytes, glm::ivec2 slot = {0, 0}, PictureBudget* budget = nullptr) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return PictureDecoder::DecodeNow({data, bytes.size()}, slot, budget, kGoOn);
}

// 4096 x 4096 and fifty translucent circles: seconds to draw at its own size.
std::string CirclesSvg() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="4096">)";
    for (int i = 0; i < 50; ++i) {
        // Centres run from x = 200 to 3777 and radii from 900 to 1880. Circles 11 to 49 cover the
        // middle (2048, 2048); 39 layers at 0.3 leave 0.7^39 of the background, so that pixel
        // comes out practically opaque in the fill colour.
        svg += "<circle cx=\"" + std::to_string(200 + i * 73) + "\" cy=\"2048\" r=\"" + std::to_string(900 + i * 20) +
               "\" fill=\"#ff8040\" fill-opacity=\"0.3\"/>";
    }
    return svg + "</svg>";
}

// The scale is the larger of the two slot-to-picture ratios, capped at 1. For 1000 x 3 in a 10 x 1
// slot the ratios are 1/100 and 1/3; 1/3 wins and gives 333 x 1. A zero on either side of the slot
// means no slot.
TEST(PictureDecoder, ShrinksEvenlyUntilOneSideFitsItsSlotAndNeverEnlarges) {
    struct Case {
        glm::ivec2 picture, slot, decoded;
    };
    const Case cases[] = {
        {{4096, 4096}, {200, 200}, {200, 200}},
        {{400, 200}, {100, 100}, {200, 100}}, // the height fits; the width still covers the slot
        {{200, 400}, {300, 100}, {200, 400}}, // the width needs all of it
        {{100, 100}, {400, 400}, {100, 100}}, // never enlarged
        {{4096, 10}, {50, 50}, {4096, 10}},
        {{1000, 3}, {10, 1}, {333, 1}},
        {{640, 480}, {0, 0}, {640, 480}}, // no slot: its own size
        {{640, 480}, {160, 0}, {640, 480}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 decoded = PictureDecoder::DecodedSize(c.picture, c.slot);
        EXPECT_EQ(decoded, c.decoded) << c.picture.x << "x" << c.picture.y;
    }
}

TEST(PictureDecoder, EveryKindOfPngDecodesToTheSamePixels) {
    // Every position gets its own colour, so swapped axes or misplaced interlaced rows show up.
    // The largest values, 210 and 180, still fit a byte, and alpha is 255 because two of the kinds
    // cannot store it.
    const auto pixel = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 60), 100, 255};
    };
    const PngKind kinds[] = {PngKind::Rgba8, PngKind::Rgb8, PngKind::Gray8, PngKind::Rgba16, PngKind::Interlaced};
    for (const PngKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const DecodedPicture picture = Decode(EncodePng(8, 4, kind, pixel));
        ASSERT_NE(picture.surface, nullptr) << picture.error;
        ASSERT_EQ(glm::ivec2(picture.surface->w, picture.surface->h), glm::ivec2(8, 4));
        EXPECT_EQ(picture.pictureSize, glm::ivec2(8, 4));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Rgba p = pixel(x, y);
                // The grey kind stores only the red sample, which has to come back in all three
                // colour channels.
                const std::array<int, 4> expected = kind == PngKind::Gray8 ? std::array<int, 4>{p.r, p.r, p.r, 255}
                                                                           : std::array<int, 4>{p.r, p.g, p.b, 255};
                EXPECT_EQ(PixelAt(*picture.surface, x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(PictureDecoder, ShrunkPixelsAverageByOpacitySoClearPixelsLendNoColour) {
    // Left half opaque red, right half fully transparent blue.
    const auto halves = [](int x, int) { return x % 2 == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 0}; };
    const DecodedPicture one = Decode(EncodePng(2, 2, PngKind::Rgba8, halves), {1, 1});
    ASSERT_NE(one.surface, nullptr) << one.error;
    ASSERT_EQ(glm::ivec2(one.surface->w, one.surface->h), glm::ivec2(1, 1));
    // Two pixels of alpha 255 and two of 0 average to 127.5, rounded to 128. Weighted by alpha,
    // only red counts and stays at 255; a plain average would give a half red, half blue pixel.
    EXPECT_EQ(PixelAt(*one.surface, 0, 0), (std::array<int, 4>{255, 0, 0, 128}));

    const auto quarters = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x < 200 ? 255 : 0), 0, static_cast<std::uint8_t>(y < 100 ? 255 : 0), 255};
    };
    // Halving to 200 x 100 turns each 2 x 2 block into one pixel. The colour edges at x = 200 and
    // y = 100 fall between blocks, and the pixels checked lie well away from them: (190, 90) comes
    // from around (380, 180). Interlaced rows are complete only after the last pass.
    const DecodedPicture big = Decode(EncodePng(400, 200, PngKind::Interlaced, quarters), {100, 100});
    ASSERT_NE(big.surface, nullptr) << big.error;
    ASSERT_EQ(glm::ivec2(big.surface->w, big.surface->h), glm::ivec2(200, 100));
    EXPECT_EQ(big.pictureSize, glm::ivec2(400, 200));
    EXPECT_EQ(PixelAt(*big.surface, 10, 10), (std::array<int, 4>{255, 0, 255, 255}));
    EXPECT_EQ(PixelAt(*big.surface, 190, 90), (std::array<int, 4>{0, 0, 0, 255}));
}

std::string JpegFile(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 200, 60, 255));
    // The JPEG is saved by path, so it takes a detour through a temporary file; the random number
    // keeps test runs side by side from sharing one.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sudsy-picture-" + std::to_string(std::random_device{}()) + ".jpg");
    IMG_SaveJPG(surface, file.c_str(), 90);
    SDL_FreeSurface(surface);
    std::string bytes = ReadFile(file);
    std::filesystem::remove(file);
    return bytes;
}

TEST(PictureDecoder, JpegAndSvgComeOutAtTheirSlotSize) {
    struct Case {
        const char* name;
        std::string bytes;
        glm::ivec2 slot;
        glm::ivec2 decoded;
        std::array<int, 4> middle; // the pixel in the middle, each channel within 8; red -1: only the alpha
    };
    // The JPEG's ratios are 160/640 and 160/480; the larger, 1/3, gives 213 x 160. The view box of
    // 400 x 100 stands in for a missing width and height, and 40/100 makes it 160 x 40.
    const Case cases[] = {
        {"jpeg", JpegFile(640, 480), {160, 160}, {213, 160}, {20, 200, 60, 255}},
        {"svg drawn at the slot's size", CirclesSvg(), {200, 200}, {200, 200}, {255, 128, 64, 255}},
        {"svg by view box",
         R"(<svg viewBox="0 0 400 100"><rect width="400" height="100" fill="#0000ff"/></svg>)",
         {40, 40},
         {160, 40},
         {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = Decode(c.bytes, c.slot);
        ASSERT_NE(picture.surface, nullptr) << picture.error;
        ASSERT_EQ(glm::ivec2(picture.surface->w, picture.surface->h), c.decoded);
        // Converted first because PixelAt relies on the RGBA byte order. The conversion makes a
        // new surface, which is freed here once the pixel has been copied out.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture.surface.get(), SDL_PIXELFORMAT_RGBA32, 0);
        const std::array<int, 4> middle = PixelAt(*rgba, c.decoded.x / 2, c.decoded.y / 2);
        SDL_FreeSurface(rgba);
        for (int i = c.middle[0] < 0 ? 3 : 0; i < 4; ++i) {
            EXPECT_NEAR(middle[i], c.middle[i], 8) << i;
        }
    }
}

TEST(PictureDecoder, AFeedsPicturesStopCostingWorkOnceItsBudgetIsSpent) {
    const std::string icon = EncodePng(100, 100, PngKind::Rgba8, [](int, int) { return Rgba{1, 2, 3, 255}; });
    // 30050 pixels: three icons at 10000 each leave 50, too few for a fourth. The refusal must
    // leave those 50 alone, since the 7 x 7 SVG then takes 49 of them and 1 remains.
    PictureBudget budget(3 * 100 * 100 + 50);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Decode(icon, {50, 50}, &budget).surface, nullptr) << i; // charged at their own size
    }
    const DecodedPicture over = Decode(icon, {50, 50}, &budget);
    EXPECT_EQ(over.surface, nullptr);
    EXPECT_NE(over.error.find("budget"), std::string::npos) << over.error;
    // An SVG costs what it is drawn at.
    EXPECT_NE(Decode(CirclesSvg(), {7, 7}, &budget).surface, nullptr);
    EXPECT_EQ(budget.Left(), 1u);
    // A refused picture costs nothing.
    EXPECT_EQ(Decode("<html/>", {0, 0}, &budget).surface, nullptr);
    EXPECT_EQ(budget.Left(), 1u);
}

TEST(PictureDecoder, DamagedPngsFailWithLibpngsReasonAndItsWarningsAreKeptForTheLog) {
    const std::string whole = EncodePng(64, 64, PngKind::Rgba8, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x), 0, 255};
    });
    const DecodedPicture cut = Decode(whole.substr(0, whole.size() / 2));
    EXPECT_EQ(cut.surface, nullptr);
    // rfind from position 0 matches only at the very start, so this checks a prefix.
    EXPECT_EQ(cut.error.rfind("damaged PNG: ", 0), 0u) << cut.error;

    const DecodedPicture warned = Decode(PngWithDamagedText());
    ASSERT_NE(warned.surface, nullptr) << warned.error;
    // A wrong checksum in an optional text chunk only makes libpng warn, so the picture arrives
    // together with one warning.
    ASSERT_EQ(warned.warnings.size(), 1u);
    EXPECT_NE(warned.warnings[0].find("CRC error"), std::string::npos) << warned.warnings[0];

    // With the stop flag already set, even the undamaged PNG yields no surface.
    const std::atomic<bool> stop{true};
    const auto* data = reinterpret_cast<const std::uint8_t*>(whole.data());
    EXPECT_EQ(PictureDecoder::DecodeNow({data, whole.size()}, {0, 0}, nullptr, stop).surface, nullptr);
}

// Steps the queue until `done` holds; a guard against hanging, not a timing assertion.
template <class Predicate> bool Await(Predicate done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only polls and sleeps; the queue is not drained here, so waiting delivers nothing.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PictureDecoder, ResultsReachTheDrainingThreadUnlessCancelledFirst) {
    MainThreadQueue queue;
    const std::string icon = EncodePng(300, 300, PngKind::Rgba8, [](int, int) { return Rgba{200, 0, 0, 255}; });
    std::vector<std::pair<RequestId, glm::ivec2>> delivered;
    const std::thread::id game = std::this_thread::get_id();
    auto record = [&](RequestId id) {
        // The id is copied because record's parameter is gone by the time the callback runs; the
        // list and the thread id are referenced and must outlive the last drain. A failed decode
        // is recorded as 0 x 0.
        return [&delivered, &game, id](DecodedPicture picture) {
            EXPECT_EQ(std::this_thread::get_id(), game);
            delivered.emplace_back(id, picture.surface ? glm::ivec2(picture.surface->w, picture.surface->h)
                                                       : glm::ivec2(0, 0));
        };
    };
    {
        PictureDecoder decoder(queue);
        decoder.Decode(1, icon, {30, 30}, nullptr, record(1));
        decoder.Decode(2, icon, {30, 30}, nullptr, record(2)); // cancelled while it waits or decodes
        EXPECT_TRUE(decoder.Cancel(2));
        decoder.Decode(3, icon, {60, 60}, nullptr, record(3));
        ASSERT_TRUE(Await([&] { return queue.Pending() >= 2; }));
        // Decoded and handed over, not yet delivered: cancelling still drops it (its scene is gone).
        EXPECT_TRUE(decoder.Cancel(3));
        queue.Drain();
        // Request 1 has been delivered and 99 never existed: neither leaves anything to cancel.
        EXPECT_FALSE(decoder.Cancel(1));
        EXPECT_FALSE(decoder.Cancel(99));
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0], std::make_pair(RequestId{1}, glm::ivec2(30, 30)));

        // Work still queued when the decoder goes away is dropped with it.
        for (RequestId id = 10; id < 20; ++id) {
            decoder.Decode(id, icon, {0, 0}, nullptr, record(id));
        }
    }
    // The queue outlives the decoder, so this drain would run any callback left behind; the count
    // must stay at the one delivery from before.
    queue.Drain();
    EXPECT_EQ(delivered.size(), 1u);
}

} // namespace
} // namespace sudsy
