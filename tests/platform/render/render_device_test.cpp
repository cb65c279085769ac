/*
 * Runs a RenderDevice on small headless frames and checks it by reading pixels back at chosen
 * points. The drawing tests follow one order: BeginFrame with a background, the draws, ReadPixels
 * or SavePng, then EndFrame. The others cover starting without a display, passing on events, and
 * what is left of a texture once its device is gone.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <array>

#include "platform/render/render_test_support.h"

namespace sudsy {
namespace {

using test::RgbNear;
using Rgb = std::array<int, 3>;

// The same colour as the 64 / 255 blue that the frames below are cleared to, so a probe that
// expects it shows nothing was drawn there.
const Rgb kBackground{0, 0, 64};

TEST(RenderDeviceTest, StartsHeadlessWithoutDisplayButRefusesAWindow) {
    // Declared before the device, these are destroyed after it, so the environment comes back only
    // once the device is gone.
    test::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    test::ScopedEnv display("DISPLAY", std::nullopt);
    test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    test::ScopedEnv wayland0("XDG_RUNTIME_DIR", std::nullopt); // where a default wayland-0 socket would be

    std::string error;
    // Removing the variables does not rule out every display, so a window that opens skips the
    // test instead of failing it.
    if (auto window = RenderDevice::Create(RenderOptions{}, error)) {
        GTEST_SKIP() << "a display is reachable here through " << SDL_GetCurrentVideoDriver();
    }
    EXPECT_THAT(error, testing::StartsWith(RenderDevice::kNoDisplayError));

    // Headless creation has to work even after the failed attempt above in the same process.
    auto device = test::MakeHeadless(320, 200);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->Headless());
    EXPECT_EQ(device->Window(), nullptr);
    EXPECT_EQ(device->Size(), glm::ivec2(320, 200));
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");

    // The input system pumps events through the device; a quit request is remembered.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int quits = 0;
    // Other events may be queued too, so only quits are counted.
    device->PollEvents([&](const SDL_Event& event) { quits += event.type == SDL_QUIT ? 1 : 0; });
    EXPECT_EQ(quits, 1);
    // The event has already left the queue, so the device itself must have kept the request.
    EXPECT_TRUE(device->QuitRequested());
}

// Colour, a tinted part of a texture, rotation and fills, read back from the off-screen frame.
TEST(RenderDeviceTest, DrawsQuadsAndFills) {
    auto device = test::MakeHeadless(200, 120);
    ASSERT_NE(device, nullptr);

    // 8 x 4: left half green, right half white.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 255));
    SDL_Rect left{0, 0, 4, 4};
    // Painted after the white fill, which would otherwise cover it.
    SDL_FillRect(pixels, &left, SDL_MapRGBA(pixels->format, 0, 255, 0, 255));
    std::string error;
    std::shared_ptr<Texture> texture = device->CreateTexture(pixels, error);
    // The surface goes before the texture is first drawn, so the texture must hold its own pixels.
    SDL_FreeSurface(pixels);
    ASSERT_NE(texture, nullptr) << error;

    device->BeginFrame({0.0f, 0.0f, 64.0f / 255.0f, 1.0f});
    // With no texture the quad is filled with the plain colour.
    device->DrawQuad(nullptr, {}, Quad::FromRect({10, 10, 20, 20}), {1, 0, 0, 1});
    // The white half, tinted half-transparent yellow: (255, 255, 0) at 50 % over the background.
    device->DrawQuad(texture.get(), {4, 0, 4, 4}, Quad::FromRect({40, 10, 20, 20}), {1, 1, 0, 0.5f});
    // A 60 x 8 bar turned a quarter round its centre (100, 30) stands upright.
    device->DrawQuad(nullptr, {}, Quad::FromRect({70, 26, 60, 8}).Rotated(90.0f, {100, 30}), {0, 1, 0, 1});
    device->DrawFilled(nullptr, {}, Quad::FromRect({140, 10, 40, 20}), {1, 1, 1, 1}, {FillMethod::Horizontal, 0, 0.5f});
    // A quarter of a radial fill from the top, clockwise: the top-right quarter of the square.
    device->DrawFilled(nullptr, {}, Quad::FromRect({10, 60, 40, 40}), {1, 0, 1, 1},
                       {FillMethod::Radial360, 2, 0.25f, true});
    device->DrawFilled(nullptr, {}, Quad::FromRect({60, 60, 40, 40}), {0, 1, 1, 1},
                       {FillMethod::Radial360, 2, 0.25f, false});
    // A source a rounding error takes past the texture's edge still draws (SDL refuses texture coordinates above 1).
    device->DrawQuad(texture.get(), {4, 0, 4.0001f, 4}, Quad::FromRect({150, 70, 20, 20}), {1, 1, 1, 1});
    // Read while the frame is still open, before EndFrame.
    const Bitmap frame = device->ReadPixels();
    device->EndFrame();

    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 120);
    struct Probe {
        const char* what;
        int x;
        int y;
        Rgb rgb;
    };
    // The tinted part blends to 255 * 0.5 = 128 in red and green and 64 * 0.5 = 32 in blue. The
    // bar covers x 70 to 130 and y 26 to 34 before turning, x 96 to 104 and y 0 to 60 after, so
    // (100, 5) is on it and (75, 30) no longer is.
    const Probe probes[] = {
        {"plain quad", 20, 20, {255, 0, 0}},
        {"outside the plain quad", 35, 20, kBackground},
        {"tinted texture part", 44, 20, {128, 128, 32}},
        {"rotated bar, above its centre", 100, 5, {0, 255, 0}},
        {"rotated bar, where it lay before", 75, 30, kBackground},
        {"horizontal fill, left half", 145, 20, {255, 255, 255}},
        {"horizontal fill, right half", 175, 20, kBackground},
        {"radial clockwise, top right", 40, 70, {255, 0, 255}},
        {"radial clockwise, top left", 20, 70, kBackground},
        {"radial clockwise, bottom right", 40, 90, kBackground},
        {"radial counter-clockwise, top left", 70, 70, {0, 255, 255}},
        {"radial counter-clockwise, top right", 90, 70, kBackground},
        {"a source reaching a hair past the texture", 160, 80, {255, 255, 255}},
    };
    for (const Probe& probe : probes) {
        const auto pixel = frame.At(probe.x, probe.y);
        // The tolerance of 3 leaves room for rounding in blending.
        EXPECT_THAT(pixel, RgbNear(probe.rgb, 3)) << probe.what;
        // The frame stays opaque even under the half-transparent quad.
        EXPECT_EQ(pixel[3], 255) << probe.what;
    }
}

TEST(RenderDeviceTest, ScreenshotIsTheFrame) {
    test::TempDir dir;
    auto device = test::MakeHeadless(64, 32);
    ASSERT_NE(device, nullptr);
    device->BeginFrame({0, 0, 64.0f / 255.0f, 1});
    // Drawn over 32 x 32 pixels, the dot has its middle at (16, 16), and x from 32 on stays
    // background.
    device->DrawQuad(device->SoftDotTexture().get(), {}, Quad::FromRect({0, 0, 32, 32}), {1, 0.5f, 0, 1});
    const std::string path = (dir.Path() / "shot.png").string();
    // SavePng returns an empty string on success and the error text otherwise.
    ASSERT_EQ(device->SavePng(path), "");
    EXPECT_THAT(device->SavePng((dir.Path() / "no-such-dir" / "shot.png").string()),
                testing::HasSubstr("cannot save screenshot"));
    // Taken after both saves, so the failed one must not have changed the frame either.
    const Bitmap frame = device->ReadPixels();
    device->EndFrame();

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load chooses the pixel format from the file; RGBA32 fixes the bytes in the order r, g,
    // b, a that the loop reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 64);
    ASSERT_EQ(rgba->h, 32);
    // The dot's middle, near its corner, and outside its quad.
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{2, 2}, std::pair{48, 16}}) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // PNG is lossless, so the match must be exact.
        EXPECT_THAT(frame.At(x, y), RgbNear(Rgb{p[0], p[1], p[2]}, 0)) << x << "," << y;
    }
    // The soft dot: full colour in the middle, the background at its corner.
    EXPECT_THAT(frame.At(16, 16), RgbNear(Rgb{255, 128, 0}, 12));
    EXPECT_THAT(frame.At(1, 1), RgbNear(kBackground, 0));
    SDL_FreeSurface(rgba);
}

TEST(RenderDeviceTest, TexturesOutlivingTheDeviceAreInert) {
    std::shared_ptr<Texture> kept;
    {
        auto device = test::MakeHeadless(16, 16);
        ASSERT_NE(device, nullptr);
        kept = device->SoftDotTexture();
        EXPECT_NE(kept->Handle(), nullptr);
    }
    // SDL destroys a renderer's textures along with it, so a handle kept past that would dangle;
    // the shared object survives with a null handle and still knows its size.
    EXPECT_EQ(kept->Handle(), nullptr);
    EXPECT_EQ(kept->Size(), glm::ivec2(64, 64));
}

} // namespace
} // namespace sudsy
