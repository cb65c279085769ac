// Cost of the race: one frame of the shipped scene Level1 while the bike rides (physics, bike, hurdles, camera,
// UI layout; headless, nothing drawn), and a whole ride of the first track to its flag on the right arrow (100 s of
// game time: the flag comes after about 93 s).
//   sudsy_bench --benchmark_filter=Race --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "platform/input/input.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

void BM_RaceFrame(benchmark::State& state) {
    test::TestWorld w;
    if (!w.LoadScene("Level1")) {
        state.SkipWithError("Level1 does not load");
        return;
    }
    Input::InjectKey(Key::RightArrow, true);
    w.Advance(3.0);
    int frames = 0;
    for (auto _ : state) {
        w.Step();
        // Keep riding the opening stretch: back to the start every 20 s of game time.
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            w.LoadScene("Level1");
            Input::InjectKey(Key::RightArrow, true);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

void BM_RaceRideToTheFlag(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::TestWorld w;
        w.LoadScene("Level1");
        Input::InjectKey(Key::RightArrow, true);
        state.ResumeTiming();
        w.Advance(100.0);
    }
    state.counters["game_s_per_run"] = 100.0;
}
BENCHMARK(BM_RaceRideToTheFlag)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace sudsy
