#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ads/picture_check.h"
#include "platform/render/picture_size.h"
#include "platform/render/render_test_support.h"

namespace sudsy {
namespace {

// Scene art and downloaded pictures share one size limit.
static_assert(PictureSize::kMaxSide == static_cast<int>(PictureCheck::kMaxSide));

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An asset root with a 250 x 100 SVG (red), a 30 x 10 PNG (blue), a corrupt PNG, and a picture outside the root.
class AssetCacheTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.Path() / "assets";
        WriteFile(m_root / "art" / "car.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="100" viewBox="0 0 250 100">)"
                  R"(<rect x="0" y="0" width="250" height="100" fill="#ff0000"/></svg>)");
        SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(blue, nullptr);
        SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(blue, (m_root / "art" / "icon.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(blue);
        std::filesystem::copy_file(m_root / "art" / "icon.png", m_dir.Path() / "outside.png");
        const std::vector<std::uint8_t> png = ReadFile(m_root / "art" / "icon.png");
        WriteFile(m_root / "art" / "broken.png",
                  std::string_view(reinterpret_cast<const char*>(png.data()), png.size() / 2));
        // A PNG header declaring 20000 x 20000 pixels (1.6 GB decoded): its IHDR and IEND chunks, nothing else.
        std::string huge("\x89PNG\r\n\x1a\n", 8);
        huge += std::string("\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 21) + std::string(4, '\0');
        huge += std::string("\0\0\0\0IEND", 8) + std::string(4, '\0');
        WriteFile(m_root / "art" / "huge.png", huge);
        WriteFile(m_root / "art" / "notes.txt", "not a picture");
    }

    // The colour at the middle of a sprite drawn over the whole screen, once its texture is rasterised.
    std::array<std::uint8_t, 4> DrawnColour(RenderDevice& device, const Sprite& sprite) {
        const Quad quad = Quad::FromRect({0, 0, 16, 16});
        device.Assets().BeginFrame();
        if (sprite.ForDrawing(quad.Size()).texture == nullptr) {
            device.Assets().FinishPending();
        }
        const Sprite::Drawable drawable = sprite.ForDrawing(quad.Size());
        device.BeginFrame(Color::Black());
        device.DrawQuad(drawable.texture, drawable.source, quad, Color::White());
        const Bitmap frame = device.ReadPixels();
        device.EndFrame();
        return frame.At(8, 8);
    }

    test::TempDir m_dir;
    std::filesystem::path m_root;
};

TEST_F(AssetCacheTest, LoadsSvgAndPngOnceWithTheirSizes) {
    auto device = test::MakeHeadless(16, 16);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    std::string error;

    const auto car = assets.LoadSprite("art/car.svg", error);
    ASSERT_NE(car, nullptr) << error;
    EXPECT_EQ(car->PixelSize(), glm::vec2(250, 100));
    EXPECT_EQ(car->BoundsSize(), glm::vec2(2.5f, 1.0f));
    EXPECT_EQ(car->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(car->Name(), "car");
    EXPECT_EQ(car->Path(), "art/car.svg");
    EXPECT_THAT(DrawnColour(*device, *car), test::RgbNear(std::array{255, 0, 0}, 2));
    EXPECT_EQ(assets.LoadSprite("./art/../art/car.svg", error), car);
    EXPECT_EQ(assets.LoadSprite((m_root / "art" / "car.svg").string(), error), car);

    const auto icon = assets.LoadSprite("art/icon.png", error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->PixelSize(), glm::vec2(30, 10));
    EXPECT_THAT(DrawnColour(*device, *icon), test::RgbNear(std::array{0, 0, 255}, 2));
    EXPECT_EQ(assets.SpriteCount(), 2u);

    const auto downloaded = assets.SpriteFromBytes(ReadFile(m_root / "art" / "icon.png"), "icon-42", error);
    ASSERT_NE(downloaded, nullptr) << error;
    EXPECT_EQ(downloaded->PixelSize(), glm::vec2(30, 10));
    EXPECT_EQ(assets.SpriteCount(), 2u);
}

TEST_F(AssetCacheTest, RefusesMissingCorruptAndEscapingFiles) {
    auto device = test::MakeHeadless(16, 16);
    ASSERT_NE(device, nullptr);
    device->Assets().Paths().SetRoot(m_root);
    const AssetPaths paths(m_root);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"art/missing.svg", "no such file"},
        {"art/broken.png", "damaged PNG"},
        {"art/huge.png", "20000 x 20000 pixels, larger than 4096 on a side"},
        {"art/notes.txt", "not an SVG or PNG picture"},
        {"../outside.png", "leads out of the asset folder"},
        {"art/../../outside.png", "leads out of the asset folder"},
        {"", "empty asset path"},
    };
    for (const Case& c : cases) {
        std::string loadError;
        EXPECT_EQ(device->Assets().LoadSprite(c.path, loadError), nullptr) << c.path;
        EXPECT_THAT(loadError, testing::StartsWith("cannot load sprite '" + c.path + "': ")) << c.path;
        EXPECT_THAT(loadError, testing::HasSubstr(c.reason)) << c.path;
        std::string checkError;
        EXPECT_FALSE(AssetCache::CheckSprite(paths, c.path, checkError)) << c.path;
        EXPECT_EQ(checkError, loadError);
    }

    std::string error;
    EXPECT_EQ(device->Assets().SpriteFromBytes({}, "empty", error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("cannot decode image 'empty'"));
    const std::vector<std::uint8_t> garbage(100, 0x5a);
    EXPECT_EQ(device->Assets().SpriteFromBytes(garbage, "garbage", error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("cannot decode image 'garbage'"));
    // A PNG header followed by a chunk claiming 2 GB.
    std::vector<std::uint8_t> hostile{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    hostile.resize(80, 'x');
    EXPECT_EQ(device->Assets().SpriteFromBytes(hostile, "hostile", error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("damaged PNG"));
}

// The scene validator checks assets without any window or renderer.
TEST_F(AssetCacheTest, ChecksAssetsWithoutADevice) {
    const AssetPaths paths(m_root);
    std::string error;
    EXPECT_TRUE(AssetCache::CheckSprite(paths, "art/car.svg", error)) << error;
    EXPECT_TRUE(AssetCache::CheckSprite(paths, (m_dir.Path() / "outside.png").string(), error)) << error;
    EXPECT_TRUE(AssetCache::CheckFont(paths, "", error)) << error;
    EXPECT_FALSE(AssetCache::CheckFont(paths, "fonts/none.ttf", error));
    EXPECT_THAT(error, testing::StartsWith("cannot load font 'fonts/none.ttf': no such file"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// Loading reads a picture's size from its header; it must be the size SDL2_image rasterises it at.
TEST_F(AssetCacheTest, SizesFromTheHeaderMatchTheRasterisedPicture) {
    auto device = test::MakeHeadless(16, 16);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    const std::string shape = R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
    const std::pair<const char*, std::string> written[] = {
        {"art/pixels.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120.7px" height="33.2px">)" + shape},
        {"art/box_only.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 20 300 150">)" + shape},
        {"art/commas.svg",
         R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" viewBox="0,0,64,48">)" + shape},
        {"art/cropped.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="78" height="66" viewBox="660 120 78 66">)" + shape},
    };
    std::vector<std::filesystem::path> files;
    for (const auto& [path, text] : written) {
        WriteFile(m_root / path, text);
        files.push_back(m_root / path);
    }
    files.push_back(m_root / "art" / "icon.png");
    for (const char* game : {"art/ui_bg_home.svg", "art/car_door_clean.svg", "art/ui_btn_play.svg"}) {
        files.push_back(std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR) / game);
    }
    for (const auto& file : files) {
        std::string error;
        const auto sprite = assets.LoadSprite(file.string(), error);
        ASSERT_NE(sprite, nullptr) << error;
        SDL_Surface* rasterised = IMG_Load(file.c_str());
        ASSERT_NE(rasterised, nullptr) << IMG_GetError();
        EXPECT_EQ(sprite->PixelSize(), glm::vec2(rasterised->w, rasterised->h)) << file;
        SDL_FreeSurface(rasterised);
    }
    EXPECT_EQ(assets.TextureBytes(), 0u);
}

// A frame that draws a sprite at `pixels` on screen and waits for what that asks to be rasterised; the size of the
// texture the sprite is drawn with then.
glm::ivec2 DrawnTextureSize(AssetCache& assets, const Sprite& sprite, glm::vec2 pixels) {
    assets.BeginFrame();
    sprite.ForDrawing(pixels);
    assets.FinishPending();
    const Texture* texture = sprite.ForDrawing(pixels).texture;
    return texture != nullptr ? texture->Size() : glm::ivec2(0);
}

TEST_F(AssetCacheTest, RasterisesAtTheDrawnSizeAndAgainWhenDrawnLarger) {
    auto device = test::MakeHeadless(64, 64);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    std::string error;
    const auto car = assets.LoadSprite("art/car.svg", error); // 250 x 100
    ASSERT_NE(car, nullptr) << error;
    struct Step {
        glm::vec2 drawn;
        glm::ivec2 texture;
    };
    const Step steps[] = {
        {{14.8f, 5.9f}, {15, 6}},    // at the screen's scale (64 / 1080): exactly that, not the next eighth
        {{125, 50}, {125, 50}},      // half size
        {{130, 52}, {125, 50}},      // 4 % larger: kept
        {{250, 100}, {250, 100}},    // the window grew: rasterised again
        {{60, 24}, {250, 100}},      // smaller again: kept
        {{1e5f, 4e4f}, {1000, 400}}, // never past four times the authored size
    };
    for (const Step& step : steps) {
        EXPECT_EQ(DrawnTextureSize(assets, *car, step.drawn), step.texture) << step.drawn.x;
    }
    // The source rectangle follows the texture; a larger texture is drawn from the old one until it is ready.
    const Sprite::Drawable drawable = car->ForDrawing({1000, 400});
    EXPECT_EQ(drawable.source, (RectF{0, 0, 1000, 400}));
    EXPECT_EQ(assets.TextureBytes(), 1000u * 400u * 4u);
    EXPECT_THAT(DrawnColour(*device, *car), test::RgbNear(std::array{255, 0, 0}, 2));
}

TEST_F(AssetCacheTest, OverBudgetTheLeastRecentlyDrawnTexturesGoAndComeBackWhenDrawn) {
    auto device = test::MakeHeadless(64, 64);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* name : {"a", "b", "c"}) {
        WriteFile(m_root / "art" / (std::string(name) + ".svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                  R"(<rect width="100" height="100" fill="#0000ff"/></svg>)");
        std::string error;
        sprites.push_back(assets.LoadSprite(std::string("art/") + name + ".svg", error));
        ASSERT_NE(sprites.back(), nullptr) << error;
    }
    const std::size_t one = 100 * 100 * 4;
    assets.SetTextureBudget(2 * one + one / 2);
    auto held = [&] {
        std::string which;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            which += sprites[i]->Art()->CurrentTexture() ? char('a' + i) : '-';
        }
        return which;
    };
    const glm::vec2 drawn(100, 100);
    // One sprite drawn per frame; what is held when the next frame begins.
    struct Step {
        std::size_t drawn;
        const char* heldAfter;
    };
    const Step steps[] = {{0, "a--"}, {1, "ab-"}, {2, "-bc"}, {0, "a-c"}, {1, "ab-"}};
    for (const Step& step : steps) {
        EXPECT_EQ(DrawnTextureSize(assets, *sprites[step.drawn], drawn), glm::ivec2(100, 100));
        assets.BeginFrame();
        EXPECT_EQ(held(), step.heldAfter) << "after drawing " << char('a' + step.drawn);
    }
    EXPECT_EQ(assets.TextureBytes(), 2 * one);
    // A scene that draws more than the budget in one frame keeps all of it.
    assets.SetTextureBudget(one);
    assets.BeginFrame();
    for (const auto& sprite : sprites) {
        sprite->ForDrawing(drawn);
    }
    assets.FinishPending();
    assets.BeginFrame();
    EXPECT_EQ(held(), "abc");
}

// A background much larger than the screen is rasterised for what the screen shows and a margin; shown elsewhere
// (it moves), it is rasterised whole, and the part held is drawn until then. The frame is the same either way.
TEST_F(AssetCacheTest, ALargePictureMostlyOffScreenIsRasterisedForWhatShowsUntilItMoves) {
    WriteFile(m_root / "art" / "wide.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="1000">
        <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" stop-color="#ff8000"/><stop offset="1" stop-color="#0040ff"/></linearGradient></defs>
        <rect width="1600" height="1000" fill="url(#g)"/>
        <circle cx="800" cy="500" r="120" fill="#ffffff" stroke="#202040" stroke-width="12"/></svg>)svg");
    auto device = test::MakeHeadless(400, 300);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    std::string error;
    const auto wide = assets.LoadSprite("art/wide.svg", error);
    ASSERT_NE(wide, nullptr) << error;
    const glm::vec2 screen(device->Size());

    // One frame with the picture at its own size, its top-left corner at `at`.
    auto draw = [&](glm::vec2 at) {
        const Quad quad = Quad::FromRect({at.x, at.y, 1600, 1000});
        assets.BeginFrame();
        if (wide->ForDrawing(quad.Size(), quad.ShownPart(screen)).texture == nullptr) {
            assets.FinishPending();
        }
        const Sprite::Drawable drawable = wide->ForDrawing(quad.Size(), quad.ShownPart(screen));
        device->BeginFrame(Color::Black());
        device->DrawQuad(drawable.texture, drawable.source, quad.Part(drawable.part), Color::White());
        Bitmap frame = device->ReadPixels();
        device->EndFrame();
        return std::pair(frame, drawable.part);
    };
    const glm::vec2 middle(-600, -350);
    const auto [cutFrame, cutPart] = draw(middle);
    // 400 x 300 and 8 pixels on each side.
    EXPECT_EQ(assets.TextureBytes(), 416u * 316u * 4u);
    EXPECT_EQ(cutPart, (RectF{592.0f / 1600, 342.0f / 1000, 416.0f / 1600, 316.0f / 1000}));

    const auto [movingFrame, movingPart] = draw(middle + glm::vec2(-100, 0));
    EXPECT_EQ(movingPart, cutPart) << "drawn from the part held while the whole picture is rasterised";
    assets.FinishPending();
    EXPECT_EQ(assets.TextureBytes(), 1600u * 1000u * 4u);

    const auto [wholeFrame, wholePart] = draw(middle);
    EXPECT_EQ(wholePart, kWholeUnit);
    int largest = 0;
    for (std::size_t i = 0; i < cutFrame.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(cutFrame.rgba[i] - wholeFrame.rgba[i]));
    }
    EXPECT_LE(largest, 4) << "a gradient's rounding, nothing more";
    EXPECT_THAT(cutFrame.At(200, 150), test::RgbNear(std::array{255, 255, 255}, 2)) << "the circle in the middle";
}

// Read ahead of its scene, a large picture is cut for the middle of the screen, where backgrounds show.
TEST_F(AssetCacheTest, ALargePictureReadAheadIsCutForTheMiddleOfTheScreen) {
    WriteFile(m_root / "art" / "wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2520" height="1440">)"
                                           R"(<rect width="2520" height="1440" fill="#00ff00"/></svg>)");
    auto device = test::MakeHeadless(1280, 720);
    ASSERT_NE(device, nullptr);
    AssetCache& assets = device->Assets();
    assets.Paths().SetRoot(m_root);
    assets.Prefetch({"art/wide.svg"});
    assets.FinishPending();
    // 2520 x 1440 at the screen's scale (720 / 1080) is 1680 x 960, of which the middle 1280 x 720 and a margin.
    EXPECT_EQ(assets.TextureBytes(), (1280u + 2 * 26) * (720u + 2 * 15) * 4u);
    std::string error;
    const auto wide = assets.LoadSprite("art/wide.svg", error);
    const Quad quad = Quad::FromRect({-200, -120, 1680, 960});
    assets.BeginFrame();
    EXPECT_NE(wide->ForDrawing(quad.Size(), quad.ShownPart(glm::vec2(1280, 720))).texture, nullptr);
    EXPECT_FALSE(assets.MissedThisFrame());
}

TEST(AssetPathsTest, DefaultsToTheGameAssets) {
    EXPECT_EQ(AssetPaths().Root(), std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR).lexically_normal());
}

} // namespace
} // namespace sudsy
