// The tween service: a frame with many running moves, and tweens started and finished in bulk, counting heap
// allocations once the pool is warm.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_service.h"

namespace {
// Counts every heap allocation of this program (the replaced operator new below); the benchmarks read it
// around their timed loops.
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sudsy {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class BenchTweenTarget : public Component {
public:
    void OnTweenStepFinished(int value) { finished += value; }
    static void describe(TypeInfo<BenchTweenTarget>& t) {
        t.method("OnTweenStepFinished", &BenchTweenTarget::OnTweenStepFinished);
    }
    int finished = 0;
};

struct Scene {
    explicit Scene(int objects) : service(InstallTweenService(engine)) {
        if (!TypeRegistry::Global().Find("BenchTweenTarget")) {
            TypeRegistry::Global().add<BenchTweenTarget>("BenchTweenTarget");
        }
        for (int i = 0; i < objects; ++i) {
            GameObject* object = engine.GetWorld().CreateObject("o" + std::to_string(i));
            object->GetTransform().SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
            target = object->AddComponent<BenchTweenTarget>();
            this->objects.push_back(object);
        }
    }
    Engine engine;
    TweenService& service;
    std::vector<GameObject*> objects;
    BenchTweenTarget* target = nullptr;
};

// One frame of the engine with range(0) moves running (ping-pong, so they never end) on 1,000 objects;
// range(0) = 0 is the frame without tweens.
void BM_TweenFrame(benchmark::State& state) {
    Scene scene(1000);
    const int tweens = static_cast<int>(state.range(0));
    for (int i = 0; i < tweens; ++i) {
        scene.service.MoveTo(scene.objects[i], {5.0f, 5.0f, 0.0f},
                             {.time = 0.7f + 0.001f * i, .ease = EaseType::easeInOutQuad, .loop = LoopType::pingPong});
    }
    scene.engine.Tick(kFrame);
    for (auto _ : state) {
        scene.engine.Tick(kFrame);
    }
    state.counters["tweens"] = scene.service.RunningCount();
}
BENCHMARK(BM_TweenFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Per iteration: 100 moves started (each with an on-complete by name and an argument) and one frame in which
// they all finish and call back. After the first rounds the pool is warm: allocs/iter should read 0.
void BM_TweenStartAndFinish(benchmark::State& state) {
    constexpr int kPerRound = 100;
    Scene scene(kPerRound);
    auto round = [&] {
        for (int i = 0; i < kPerRound; ++i) {
            GameObject* object = scene.objects[i];
            scene.service.MoveTo(
                object, {1.0f, 2.0f, 0.0f},
                {.time = 0.0f, .ease = EaseType::linear, .onComplete = {"OnTweenStepFinished", object, 1}});
        }
        scene.engine.Tick(kFrame);
    };
    const std::uint64_t cold = g_allocations.load(std::memory_order_relaxed);
    for (int warm = 0; warm < 3; ++warm) {
        round();
    }
    const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
    // The first rounds grow the pool: proof that the counter sees the service's allocations.
    state.counters["allocs warming"] = static_cast<double>(before - cold);
    // Counted around each round only: the benchmark loop itself allocates now and then.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t at = g_allocations.load(std::memory_order_relaxed);
        round();
        allocations += g_allocations.load(std::memory_order_relaxed) - at;
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["tweens/iter"] = kPerRound;
    if (scene.service.RunningCount() != 0 || scene.target->finished == 0) {
        state.SkipWithError("tweens did not finish");
    }
}
BENCHMARK(BM_TweenStartAndFinish)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sudsy
