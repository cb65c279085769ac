#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

class Spinner : public Component {
public:
    void Update() override { GetTransform().SetLocalEulerAngles({0, 0, angle += 1.0f}); }
    float angle = 0.0f;
};

class Counter : public Component {
public:
    void Update() override { ++frames; }
    int frames = 0;
};

// One frame of a scene whose objects each carry two trivially updating components.
void BM_FrameOfObjects(benchmark::State& state) {
    test::TestWorld w;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = w.Create("o" + std::to_string(i));
        object->AddComponent<Spinner>();
        object->AddComponent<Counter>();
    }
    w.Step();
    for (auto _ : state) {
        w.engine().Tick(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    test::TestWorld w;
    std::ostringstream json;
    json << R"({"objects": [)";
    for (int i = 0; i < 1000; ++i) {
        json << (i ? "," : "") << R"({"id": "o)" << i << R"(", "name": ")" << i << R"(", "position": [)" << i
             << R"(, 0, 0], "children": [{"name": "child"}]})";
    }
    json << "]}";
    const auto path = w.TempDir() / "big.json";
    std::ofstream(path) << json.str();
    for (auto _ : state) {
        w.LoadScene(path.string());
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

// What `sudsy --watch` does after a save of the level scene: load "L1" again over itself, with its sprites cached.
// With the 0.2 s poll, this is how long an author waits to see a change.
void BM_ReloadLevelScene(benchmark::State& state) {
    test::TestWorld w;
    if (!w.LoadScene("L1")) {
        state.SkipWithError("L1 does not load");
        return;
    }
    w.Step();
    for (auto _ : state) {
        w.LoadScene("L1");
        w.Step();
    }
}
BENCHMARK(BM_ReloadLevelScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sudsy
