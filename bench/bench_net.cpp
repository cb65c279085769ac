/*
 * Measures two pieces of the network layer without any network: reading a feed document, and
 * passing callbacks through the main-thread queue. The feed text is generated once, outside the
 * timed loop, while parsing starts from a new document in each iteration. The queue benchmark
 * posts and drains on the same thread, so it shows the cost without contention between threads.
 */
#include "platform/net/main_thread_queue.h"
#include "platform/net/xml.h"

#include <benchmark/benchmark.h>

#include <string>

namespace sudsy {
namespace {

std::string MoreGamesFeed(int entries) {
    std::string feed = "<?xml version=\"1.0\"?>\n<feed>\n  <data>\n";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        // The ampersands in the name and link are written as entities, which keeps the text
        // well-formed and gives the parser escapes to handle.
        feed += "    <game>\n      <name>Game " + n + " &amp; friends</name>\n      <img>https://example.com/icons/" +
                n + ".png</img>\n      <link>https://example.com/app?id=game" + n + "&amp;ref=more</link>\n" +
                "    </game>\n";
    }
    return feed + "  </data>\n</feed>\n";
}

// Parse, select and read every entry, as the more-games loader does once per scene.
void BM_ReadMoreGamesFeed(benchmark::State& state) {
    const std::string feed = MoreGamesFeed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        XmlDocument document;
        document.Parse(feed);
        // Adding up the lengths makes the loop use each child's text, so the reading cannot be
        // optimised away.
        std::size_t bytes = 0;
        for (const XmlNode& game : document.Select("//data/game")) {
            for (const XmlNode& child : game.Children()) {
                bytes += child.InnerXml().size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_ReadMoreGamesFeed)->Arg(8)->Arg(64);

// Cost per frame of handing worker results to the game thread.
void BM_MainThreadQueuePostDrain(benchmark::State& state) {
    MainThreadQueue queue;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            // The callback refers to the local sum, which is valid because the queue is drained
            // before the iteration ends.
            queue.Post([&sum, i] { sum += i; });
        }
        queue.Drain();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MainThreadQueuePostDrain)->Arg(1)->Arg(64);

} // namespace
} // namespace sudsy
