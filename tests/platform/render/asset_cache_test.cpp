#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/render_test_support.h"

namespace sudsy {
namespace {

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
    }

    // The colour at the middle of a sprite drawn over the whole screen.
    std::array<std::uint8_t, 4> DrawnColour(RenderDevice& device, const Sprite& sprite) {
        device.BeginFrame(Color::Black());
        device.DrawQuad(sprite.GetTexture().get(), sprite.Rect(), Quad::FromRect({0, 0, 16, 16}), Color::White());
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

    assets.ReleaseUnused();
    EXPECT_EQ(assets.SpriteCount(), 2u); // both still held here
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
        {"art/broken.png", ""},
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

TEST(AssetPathsTest, DefaultsToTheGameAssets) {
    EXPECT_EQ(AssetPaths().Root(), std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR).lexically_normal());
}

} // namespace
} // namespace sudsy
