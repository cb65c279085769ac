// One committed preference write and one read on a store file in a temporary directory.
#include "platform/prefs/prefs_store.h"

#include "platform/prefs/prefs_test_support.h"

#include <benchmark/benchmark.h>

namespace sudsy {
namespace {

void BM_PrefsSetInt(benchmark::State& state) {
    TempDir dir;
    auto store = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    if (!store) {
        state.SkipWithError("no store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->SetInt("TotalCoins", ++value));
    }
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    TempDir dir;
    auto store = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    if (!store || !store->SetInt("TotalCoins", 250)) {
        state.SkipWithError("no store");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("TotalCoins", 0));
    }
}
BENCHMARK(BM_PrefsGetInt);

} // namespace
} // namespace sudsy
