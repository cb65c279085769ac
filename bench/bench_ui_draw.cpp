// Headless cost of drawing a canvas of 500 images (sprites, some turned or partly filled) and 100 texts per frame,
// and of the scene-side work alone (layout, order, quads) without rasterising.
//   sudsy_bench --benchmark_filter=UiDraw --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_order.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// Fills one canvas with 10 panels of 50 images and 10 texts each, using fixed arithmetic instead
// of random numbers, so both benchmarks get the same scene on every run.
std::unique_ptr<test::TestWorld> BuildCanvas(benchmark::State& state) {
    auto w = std::make_unique<test::TestWorld>();
    GameObject* cameraObject = w->Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>();
    GameObject* canvas = w->Create("Canvas");
    canvas->AddComponent<Canvas>();

    std::string error;
    auto sprite = w->render().Device().Assets().LoadSprite("art/fx_bubble.svg", error);
    if (!sprite) {
        state.SkipWithError(error.c_str());
        // The world is returned even on failure, so the callers never hold a null pointer. After
        // SkipWithError their timed loops run no iteration.
        return w;
    }
    for (int group = 0; group < 10; ++group) {
        GameObject* panel = w->Create("Panel" + std::to_string(group), canvas);
        panel->AddComponent<RectTransform>()->SetSize({1920.0f, 1080.0f});
        panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
        for (int i = 0; i < 50; ++i) {
            // Counts through all panels, so names and positions differ from panel to panel: group
            // 2, i 5 gives 105.
            const int n = group * 50 + i;
            auto* image = w->Create("Image" + std::to_string(n), panel)->AddComponent<Image>();
            image->sprite = sprite;
            image->fillAmount = n % 5 == 0 ? 0.6f : 1.0f;
            RectTransform& rect = image->GetRectTransform();
            rect.SetSize({64.0f, 64.0f});
            // Scatters the images over x -900 to 899 and y -500 to 499. For n = 100, 3700 % 1800 -
            // 900 is -800 and 5300 % 1000 - 500 is -200.
            rect.SetAnchoredPosition(
                {static_cast<float>((n * 37) % 1800 - 900), static_cast<float>((n * 53) % 1000 - 500)});
            // Every third image is turned, by seven degrees times its number: image 3 by 21
            // degrees, image 4 not at all.
            image->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(n % 3 == 0 ? n * 7 : 0)});
        }
        for (int i = 0; i < 10; ++i) {
            const int n = group * 10 + i;
            auto* text = w->Create("Text" + std::to_string(n), panel)->AddComponent<Text>();
            text->text = "Coins " + std::to_string(n * 10);
            text->fontSize = 36;
            RectTransform& rect = text->GetRectTransform();
            rect.SetSize({192.0f, 60.0f});
            // A grid of ten by ten whose column step equals the text width, so neighbours touch
            // without overlapping. Text 57 lands at x 480, y 50.
            rect.SetAnchoredPosition(
                {static_cast<float>((n % 10) * 192 - 864), static_cast<float>((n / 10) * 100 - 450)});
        }
    }
    // One step runs here, ahead of the timed loops, so its cost stays out of the figures.
    w->Step();
    return w;
}

void BM_UiDrawCanvas(benchmark::State& state) {
    auto w = BuildCanvas(state);
    for (auto _ : state) {
        w->render().DrawScene(true);
        // Ending the frame is part of the measured time.
        w->render().Device().EndFrame();
    }
}
BENCHMARK(BM_UiDrawCanvas)->Unit(benchmark::kMillisecond);

// Layout, draw order and group effects, without the renderer.
void BM_UiDrawLayoutAndOrder(benchmark::State& state) {
    auto w = BuildCanvas(state);
    // Declared outside the loop so that its storage can carry over from one iteration to the next.
    std::vector<UiOrder::Entry> entries;
    for (auto _ : state) {
        UiOrder::Layout();
        UiOrder::Collect(entries);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_UiDrawLayoutAndOrder)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sudsy
