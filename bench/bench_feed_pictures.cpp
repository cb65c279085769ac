/*
 * Measures how smoothly a scene stays running while five huge icons are fetched, decoded and
 * shown. A local server offers a feed and one picture, the build settings are pointed at that
 * feed, and a scene with a loader and a panel is stepped until each slot has a sprite. The PNG and
 * SVG benchmarks differ only in the picture and its content type. The results of interest are the
 * counters, above all the longest single frame, rather than the benchmark's own time.
 */
#include "ads/more_game_control.h"
#include "ads/xml_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "flow/flow_test_support.h"
#include "platform/device/build_settings.h"
#include "platform/ui/image.h"
#include "support/loopback_server.h"

namespace sudsy {
namespace {

using flow_test::Find;
using flow_test::Json;
using flow_test::Obj;
using flow_test::RefTo;

// The feed entries, the panel's slots and the completion check all use this count; with fewer
// entries than slots, the wait for sprites could run to its time limit.
constexpr int kIcons = 5;

// A legal 4096 x 4096 icon: a smooth picture that compresses to a few hundred kilobytes.
std::string BigPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4096, 4096, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by the pitch in bytes, because a surface may pad a row beyond 4 *
        // width.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // The divisors spread each gradient over exactly one byte: at the last pixel 4095 / 16
            // is 255, and (4095 + 4095) / 32 is also 255, so nothing wraps.
            row[4 * x] = static_cast<std::uint8_t>(x / 16);
            row[4 * x + 1] = static_cast<std::uint8_t>(y / 16);
            row[4 * x + 2] = static_cast<std::uint8_t>((x + y) / 32);
            row[4 * x + 3] = 255;
        }
    }
    // The encoder writes to a path, so the PNG takes a round trip through a temporary file to
    // become a string.
    const std::string path = (std::filesystem::temp_directory_path() / "sudsy-bench-icon.png").string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    return bytes;
}

// 4096 x 4096, fifty translucent circles: a few kilobytes that take seconds to draw at full size.
std::string BigSvg() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="4096">)";
    for (int i = 0; i < 50; ++i) {
        // The circles climb from lower left to upper right while growing: the last one (i = 49) is
        // centred at (3777, 521) with radius 1880. They overlap heavily, so the same pixels are
        // blended many times.
        svg += "<circle cx=\"" + std::to_string(200 + i * 73) + "\" cy=\"" + std::to_string(4000 - i * 71) + "\" r=\"" +
               std::to_string(900 + i * 20) + "\" fill=\"#" + (i % 2 ? "ff8040" : "4080ff") +
               "\" fill-opacity=\"0.3\"/>";
    }
    return svg + "</svg>";
}

// The feed of kIcons games, all with the same icon.
void ServeIcons(test::LoopbackServer& server, std::string picture, const char* type) {
    // The handler keeps its own copy of the picture, since requests arrive after this function has
    // returned.
    server.Routes().Get("/icon.pic", [picture, type](const auto&, auto& res) { res.set_content(picture, type); });
    server.Routes().Get("/more.xml", [](const auto&, auto& res) {
        std::string feed = "<data>";
        for (int i = 0; i < kIcons; ++i) {
            feed += "<game><n>G</n><i>icon.pic</i><l>https://a.example/</l></game>";
        }
        res.set_content(feed + "</data>", "text/xml");
    });
    server.Start();
}

// A more-games panel on a canvas: kIcons slots of 200 x 200 canvas pixels.
Json PanelScene() {
    Json slots = Json::array();
    Json images = Json::array();
    Json waits = Json::array();
    for (int i = 0; i < kIcons; ++i) {
        const std::string n = std::to_string(i);
        // Slots sit side by side at x = -500, -250, 0, 250 and 500, which leaves 50 between
        // neighbours of width 200. Each has a matching wait object, and both are referenced by id
        // in the panel's lists at the same index.
        slots.push_back(Obj("slot" + n, {{"rect", {{"size", {200, 200}}, {"position", {i * 250 - 500, 0}}}},
                                         {"components", {{{"type", "Image"}}}}}));
        slots.push_back(Obj("wait" + n));
        images.push_back({{"object", RefTo("slot" + n)}, {"component", "Image"}});
        waits.push_back(RefTo("wait" + n));
    }
    return Json{
        {"objects",
         {Obj("canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", slots}}),
          Obj("loader", {{"components",
                          {{{"type", "XMLLoader"},
                            {"moregameCtrl", {{"object", RefTo("panel")}, {"component", "MoreGameControl"}}}}}}}),
          Obj("panel", {{"components",
                         {{{"type", "MoreGameControl"},
                           {"xmlldr", {{"object", RefTo("loader")}, {"component", "XMLLoader"}}},
                           {"smallImgs", images},
                           {"loadObjs", waits}}}}})}}};
}

// The game thread's frames from the start of the scene until every icon shows: the longest frame and the texture
// memory the icons hold.
void FeedIconsArrive(benchmark::State& state, const std::string& picture, const char* type) {
    test::LoopbackServer server;
    ServeIcons(server, picture, type);
    // Starts from the current settings so that only the feed address changes. The override has to
    // be in place before the scene is loaded in the loop below.
    BuildSettings settings = BuildSettings::Get();
    settings.moreGamesFeedUrl = server.Url("/more.xml");
    BuildSettings::Override(settings);
    for (auto _ : state) {
        test::TestWorld w(SUDSY_TEST_ASSET_DIR, {1920, 1080});
        const std::string scene = PanelScene().dump();
        if (!w.LoadSceneText(scene)) {
            state.SkipWithError("scene refused");
            break;
        }
        double longest = 0.0;
        // One slot without a sprite is enough to keep the frames going.
        auto shown = [&] {
            for (int i = 0; i < kIcons; ++i) {
                if (!Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite) {
                    return false;
                }
            }
            return true;
        };
        const auto start = std::chrono::steady_clock::now();
        // Stops after 60 seconds even if icons are missing. The counters are still filled in then,
        // with a time of about 60,000 ms and the textures of the icons that did arrive.
        while (!shown() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
            const auto before = std::chrono::steady_clock::now();
            w.Step();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            // Gives other threads room to work between frames. The pause lies outside the timed
            // frame, so it adds to until_shown_ms but not to longest_frame_ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        double textureBytes = 0.0;
        for (int i = 0; i < kIcons; ++i) {
            if (const auto& sprite = Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite) {
                // Summed per slot, so a texture shared by two slots would count twice.
                textureBytes += static_cast<double>(sprite->GetTexture()->Bytes());
            }
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["until_shown_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["texture_MB"] = textureBytes / 1e6;
    }
    BuildSettings::ClearOverride();
}

void BM_FiveBigPngIconsArrive(benchmark::State& state) {
    // Static, so the repetitions reuse one picture instead of drawing and encoding 16 million
    // pixels each time.
    static const std::string png = BigPng();
    FeedIconsArrive(state, png, "image/png");
}
// Real time is used because the sleeps and any work on other threads would not show in this
// thread's CPU time. Each iteration overwrites the counters, so one iteration per repetition keeps
// every measurement.
BENCHMARK(BM_FiveBigPngIconsArrive)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiveBigSvgIconsArrive(benchmark::State& state) {
    FeedIconsArrive(state, BigSvg(), "image/svg+xml");
}
BENCHMARK(BM_FiveBigSvgIconsArrive)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace sudsy
