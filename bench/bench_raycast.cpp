// Cost of finding what the pointer touches on a canvas of 2,000 images in 20 panels with canvas groups (every
// image a raycast target, some turned), and of a whole pointer frame of the event system while dragging.
//   sudsy_bench --benchmark_filter=Raycast --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

constexpr int kPanels = 20;
constexpr int kPerPanel = 100;

struct Scene {
    std::unique_ptr<test::TestWorld> world;
    GameObject* bottom = nullptr;
};

// The images are spread over the left 3/4 of the canvas; the right quarter is empty, so a ray there meets
// nothing and tests every image.
Scene Build() {
    Scene scene{std::make_unique<test::TestWorld>()};
    test::TestWorld& w = *scene.world;
    GameObject* camera = w.Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>();
    GameObject* canvas = w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        GameObject* panel = w.Create("Panel" + std::to_string(p), canvas);
        panel->AddComponent<RectTransform>()->SetSize({1920.0f, 1080.0f});
        panel->AddComponent<CanvasGroup>();
        for (int i = 0; i < kPerPanel; ++i) {
            const int n = p * kPerPanel + i;
            GameObject* object = w.Create("Item" + std::to_string(n), panel);
            auto* image = object->AddComponent<Image>();
            RectTransform& rect = image->GetRectTransform();
            rect.SetSize({48.0f, 48.0f});
            rect.SetAnchoredPosition(
                {static_cast<float>((n * 37) % 1300 - 940), static_cast<float>((n * 53) % 1000 - 500)});
            object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(n % 4 == 0 ? n % 90 : 0)});
            if (n == 0) {
                scene.bottom = object;
            }
        }
    }
    scene.bottom->AddComponent<EventTrigger>()->Drag.AddListener([](const Value&) {});
    w.Step();
    return scene;
}

glm::vec2 ScreenOf(const GameObject& object) {
    return glm::vec2(Camera::MainView().WorldToScreen(object.GetTransform().Position()));
}

// A ray that meets nothing: every image is tested.
void BM_RaycastMiss(benchmark::State& state) {
    Scene scene = Build();
    EventSystem* events = EventSystem::Current();
    const glm::vec2 emptyCorner{1250.0f, 700.0f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(events->Raycast(emptyCorner).graphic);
    }
}
BENCHMARK(BM_RaycastMiss)->Unit(benchmark::kMicrosecond);

// A ray at the image drawn first (the bottom-most): nearly every image is tested before one covering the point.
void BM_RaycastBottomMost(benchmark::State& state) {
    Scene scene = Build();
    EventSystem* events = EventSystem::Current();
    const glm::vec2 at = ScreenOf(*scene.bottom);
    for (auto _ : state) {
        benchmark::DoNotOptimize(events->Raycast(at).graphic);
    }
}
BENCHMARK(BM_RaycastBottomMost)->Unit(benchmark::kMicrosecond);

// Whole frames (headless, nothing drawn) while a drag goes on: the pointer moves every frame; the drag itself needs
// no ray cast, so this is the frame's cost around the event system.
void BM_RaycastDragFrame(benchmark::State& state) {
    Scene scene = Build();
    const glm::vec2 at = ScreenOf(*scene.bottom);
    Input::InjectPointerDown(at);
    scene.world->Step();
    float dx = 0.0f;
    for (auto _ : state) {
        dx = dx > 200.0f ? 0.0f : dx + 3.0f;
        Input::InjectPointerMove(at + glm::vec2(dx + 20.0f, 0.0f));
        scene.world->Step();
    }
}
BENCHMARK(BM_RaycastDragFrame)->Unit(benchmark::kMicrosecond);

// Whole frames with a tap (press, then release) on the bottom-most image every two frames: two ray casts.
void BM_RaycastTapFrames(benchmark::State& state) {
    Scene scene = Build();
    const glm::vec2 at = ScreenOf(*scene.bottom);
    for (auto _ : state) {
        Input::InjectPointerDown(at);
        scene.world->Step();
        Input::InjectPointerUp(at);
        scene.world->Step();
    }
}
BENCHMARK(BM_RaycastTapFrames)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sudsy
