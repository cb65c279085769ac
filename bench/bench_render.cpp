// Headless frame cost of the render backend: 500 textured quads and 100 unchanged text labels per frame.
//   sudsy_bench --benchmark_filter=Render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/render_device.h"

namespace sudsy {
namespace {

// Returns null when no device can be created, after marking the benchmark as skipped with the
// reason. Callers must then return at once, without entering their timed loop.
std::unique_ptr<RenderDevice> MakeDevice(benchmark::State& state) {
    RenderOptions options;
    options.headless = true;
    std::string error;
    auto device = RenderDevice::Create(options, error);
    if (!device) {
        state.SkipWithError(error.c_str());
    }
    return device;
}

// Draws the same picture on every call, since position, angle and tint depend only on the index.
// Multiplying by 37 and 53 before taking the remainder scatters the quads: quad 100 lands at x =
// 3700 % 1240 = 1220 and y = 5300 % 680 = 540.
void DrawQuads(RenderDevice& device, int count) {
    const Texture* dot = device.SoftDotTexture().get();
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>((i * 37) % 1240);
        const float y = static_cast<float>((i * 53) % 680);
        // The pivot is the centre of the 48 x 48 rectangle, so each quad turns in place.
        const Quad quad = Quad::FromRect({x, y, 48.0f, 48.0f}).Rotated(static_cast<float>(i * 7), {x + 24, y + 24});
        // The tint differs from quad to quad. With 500 quads, green runs from 0.5 to 0.999 and so
        // stays below 1.
        device.DrawQuad(dot, {}, quad, {1.0f, 0.5f + 0.001f * i, 0.2f, 0.8f});
    }
}

// Lays the labels out in rows of ten cells, each 128 x 72. Label 37, for example, goes to column 7
// and row 3, at x = 896 and y = 216.
void DrawLabels(RenderDevice& device, const std::vector<std::string>& labels) {
    TextStyle style;
    style.size = 24.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float x = static_cast<float>((i % 10) * 128);
        const float y = static_cast<float>((i / 10) * 72);
        device.DrawText(labels[i], style, RectF{x, y, 128.0f, 72.0f});
    }
}

// The texts run from "Coins 0" to "Coins 990" and are all different, so no label can reuse the
// result of another within a frame.
std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < 100; ++i) {
        labels.push_back("Coins " + std::to_string(i * 10));
    }
    return labels;
}

// The combined frame: quads first, then labels over them. The labels are built once before the
// loop, so from the second frame on the device is asked for texts it has already drawn.
void BM_RenderFrame(benchmark::State& state) {
    auto device = MakeDevice(state);
    if (!device) {
        return;
    }
    const std::vector<std::string> labels = Labels();
    for (auto _ : state) {
        device->BeginFrame({0.2f, 0.4f, 0.6f, 1.0f});
        DrawQuads(*device, 500);
        DrawLabels(*device, labels);
        device->EndFrame();
        // Rendering is queued until something needs the pixels; a frame's cost includes carrying it out.
        benchmark::DoNotOptimize(device->ReadPixels().At(0, 0));
    }
    // Read once after the loop, so it is the total over all frames of this run and not a figure
    // per frame. A total that grows with the iterations would mean that unchanged labels are being
    // prepared again.
    state.counters["text_misses"] = static_cast<double>(device->Text().Misses());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The quad share of BM_RenderFrame, with the same 500 quads. Reading a pixel back inside the loop
// makes the queued drawing part of the measured time.
void BM_RenderQuads500(benchmark::State& state) {
    auto device = MakeDevice(state);
    if (!device) {
        return;
    }
    for (auto _ : state) {
        device->BeginFrame(Color::Black());
        DrawQuads(*device, 500);
        benchmark::DoNotOptimize(device->ReadPixels().At(0, 0));
    }
}
BENCHMARK(BM_RenderQuads500)->Unit(benchmark::kMillisecond);

// The text share of BM_RenderFrame, with the same 100 labels. The first frame also pays for
// preparing the texts, a cost that is spread over all iterations.
void BM_RenderText100(benchmark::State& state) {
    auto device = MakeDevice(state);
    if (!device) {
        return;
    }
    const std::vector<std::string> labels = Labels();
    for (auto _ : state) {
        device->BeginFrame(Color::Black());
        DrawLabels(*device, labels);
        benchmark::DoNotOptimize(device->ReadPixels().At(0, 0));
    }
}
BENCHMARK(BM_RenderText100)->Unit(benchmark::kMillisecond);

// The same quads placed off the target: what submitting them costs before any pixel is touched (about what an
// accelerated renderer leaves on the CPU).
void BM_RenderQuads500Clipped(benchmark::State& state) {
    auto device = MakeDevice(state);
    if (!device) {
        return;
    }
    const Texture* dot = device->SoftDotTexture().get();
    for (auto _ : state) {
        device->BeginFrame(Color::Black());
        for (int i = 0; i < 500; ++i) {
            // The left edges run from -2000 to -2499. A 48-pixel square reaches at most about 34
            // from its centre at any angle, so rotation cannot bring a quad back into view.
            const float x = -2000.0f - static_cast<float>(i);
            // The pivot's y of 34 is the centre of the quad, 10 + 24.
            const Quad quad = Quad::FromRect({x, 10.0f, 48.0f, 48.0f}).Rotated(static_cast<float>(i * 7), {x + 24, 34});
            device->DrawQuad(dot, {}, quad, {1.0f, 0.5f, 0.2f, 0.8f});
        }
        benchmark::DoNotOptimize(device->ReadPixels().At(0, 0));
    }
}
BENCHMARK(BM_RenderQuads500Clipped)->Unit(benchmark::kMillisecond);

// The cost of the readback alone, to subtract from the figures above.
void BM_RenderReadPixels(benchmark::State& state) {
    // Each iteration clears and reads back without drawing, the part that the other benchmarks
    // here also contain.
    auto device = MakeDevice(state);
    if (!device) {
        return;
    }
    for (auto _ : state) {
        device->BeginFrame(Color::Black());
        benchmark::DoNotOptimize(device->ReadPixels().At(0, 0));
    }
}
BENCHMARK(BM_RenderReadPixels)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sudsy
