#include <benchmark/benchmark.h>

#include <sstream>

#include "activities/cleaning/clean_tool.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// One drag event of a cleaning tool over `n` dirt pieces, every one of them within its reach: the tool follows
// the pointer and rubs each piece (a fade step of 0 keeps the pieces, and the work, the same on every event).
void BM_CleanToolDragEvent(benchmark::State& state) {
    test::TestWorld w;
    const int n = static_cast<int>(state.range(0));
    std::ostringstream json;
    json << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                            "components": [{"type": "Camera"}]},
                           {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    std::ostringstream dust;
    for (int i = 0; i < n; ++i) {
        json << R"({"id": "d)" << i << R"(", "name": "d)" << i << R"(", "rect": {"size": [50, 50], "position": [)"
             << (i % 20) * 5 << ", " << (i / 20) * 5
             << R"(]}, "components": [{"type": "Image"}, {"type": "CanvasGroup"}]},)";
        dust << (i ? "," : "") << "\"#d" << i << "\"";
    }
    json << R"({"id": "tool", "name": "tool", "rect": {"size": [100, 100]}, "components": [{"type": "Image"},
              {"type": "CleanToolControl", "defaultStart": true, "hitValue": 5.0, "fadeValue": 0.0,
               "dust": [)"
         << dust.str() << R"(]}]}]}]})";
    w.LoadSceneText(json.str());
    w.Step();
    auto* tool = GameObject::Find("tool")->GetComponent<CleanTool>();
    Input::InjectPointerDown(test::TestWorld::WorldToScreen({0.2f, 0.2f}));
    w.Step();
    tool->BeginDrag();
    for (auto _ : state) {
        tool->onDrag();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CleanToolDragEvent)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sudsy
