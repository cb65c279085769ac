// What shrinking a text to fit its box costs: the first fit of a long German speech-bubble line (every measurement
// rendered afresh, as when a label first shows in a language) and the fit of a label that is drawn again.
//   sudsy_bench --benchmark_filter=TextFit --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

const char* const kLines[] = {"Gieß alles in die Pfanne und dreh am Knopf!",
                              "Hol die Spielsachen unter dem Auto hervor!"};

Text& Bubble(test::TestWorld& w) {
    GameObject* canvas = w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    Text& label = *w.Create("Bubble", canvas)->AddComponent<Text>();
    label.GetRectTransform().SetSize({620.0f, 180.0f});
    label.fontSize = 64;
    return label;
}

void BM_TextFitFirst(benchmark::State& state) {
    test::TestWorld w;
    Text& label = Bubble(w);
    int n = 0;
    for (auto _ : state) {
        w.render().Device().Text().Clear();
        label.text = kLines[n++ % 2];
        benchmark::DoNotOptimize(label.FittedFontSize());
    }
}
BENCHMARK(BM_TextFitFirst)->Unit(benchmark::kMillisecond);

void BM_TextFitAgain(benchmark::State& state) {
    test::TestWorld w;
    Text& label = Bubble(w);
    label.text = kLines[0];
    label.FittedFontSize();
    for (auto _ : state) {
        benchmark::DoNotOptimize(label.FittedFontSize());
    }
}
BENCHMARK(BM_TextFitAgain)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sudsy
