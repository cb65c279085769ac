// The tween service: a frame with many running moves beside the same moves run by tweeny and by a hand-written
// lerp loop, a tween started among many running, and tweens started and finished in bulk, counting heap
// allocations once the pool is warm.
#include <atomic>
#include <cstdint> // tweeny needs it first with g++ 12
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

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

// The same frame with the same 1,000 ping-pong moves run by tweeny (Debian's libtweeny-dev) and set on the objects.
void BM_TweenyFrame(benchmark::State& state) {
    Scene scene(1000);
    using Move = tweeny::tween<float, float, float>;
    std::vector<Move> moves;
    std::vector<float> steps;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        const glm::vec3 at = scene.objects[i]->GetTransform().Position();
        const float seconds = 0.7f + 0.001f * static_cast<float>(i);
        moves.push_back(tweeny::from(at.x, at.y, at.z)
                            .to(5.0f, 5.0f, 0.0f)
                            .during(static_cast<std::uint32_t>(seconds * 1000.0f))
                            .via(tweeny::easing::quadraticInOut));
        steps.push_back(static_cast<float>(kFrame) / seconds);
    }
    for (auto _ : state) {
        scene.engine.Tick(kFrame);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            Move& move = moves[i];
            const auto [x, y, z] = move.step(steps[i]);
            if (move.progress() >= 1.0f) {
                move.backward();
            } else if (move.progress() <= 0.0f) {
                move.forward();
            }
            scene.objects[i]->GetTransform().SetPosition({x, y, z});
        }
    }
}
BENCHMARK(BM_TweenyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor: the same moves as a plain loop of eased lerps written for exactly this case.
void BM_LerpLoopFrame(benchmark::State& state) {
    Scene scene(1000);
    struct Move {
        glm::vec3 from;
        glm::vec3 to;
        float seconds;
        float elapsed = 0.0f;
        bool back = false;
    };
    std::vector<Move> moves;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        moves.push_back({scene.objects[i]->GetTransform().Position(), {5.0f, 5.0f, 0.0f}, 0.7f + 0.001f * i});
    }
    for (auto _ : state) {
        scene.engine.Tick(kFrame);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            Move& move = moves[i];
            move.elapsed += static_cast<float>(kFrame);
            if (move.elapsed >= move.seconds) {
                move.elapsed -= move.seconds;
                move.back = !move.back;
            }
            const float t = EaseFraction(EaseType::easeInOutQuad, move.elapsed / move.seconds);
            const float progress = move.back ? 1.0f - t : t;
            scene.objects[i]->GetTransform().SetPosition(move.from + (move.to - move.from) * progress);
        }
    }
}
BENCHMARK(BM_LerpLoopFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One move started on an object while range(0) ping-pong moves run on as many objects; it replaces that object's
// move (the one-move-per-object rule). Every 1,024 starts a frame, untimed, recycles the replaced tweens.
void BM_TweenStartAmongRunning(benchmark::State& state) {
    const int running = static_cast<int>(state.range(0));
    Scene scene(running);
    for (int i = 0; i < running; ++i) {
        scene.service.MoveTo(scene.objects[i], {5.0f, 5.0f, 0.0f},
                             {.time = 0.7f + 0.001f * i, .ease = EaseType::easeInOutQuad, .loop = LoopType::pingPong});
    }
    scene.engine.Tick(kFrame);
    int next = 0;
    float target = 0.0f;
    std::uint64_t started = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.service.MoveTo(scene.objects[next], {target, 1.0f, 0.0f},
                                                      {.time = 1.0f, .loop = LoopType::pingPong}));
        next = (next + 7919) % running;
        target += 1.0f;
        if ((++started & 1023) == 0) {
            state.PauseTiming();
            scene.engine.Tick(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["running"] = scene.service.RunningCount();
}
BENCHMARK(BM_TweenStartAmongRunning)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);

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
