/*
 * Checks that MainThreadQueue takes tasks from several threads but runs them only inside Drain(),
 * on the calling thread. Drain() works through the tasks that were waiting when it began and
 * returns their number; later posts wait for the next call, and a task that throws is logged
 * without stopping the others.
 */
#include "platform/net/main_thread_queue.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace sudsy {
namespace {

TEST(MainThreadQueue, PostsFromManyThreadsRunInDrainInPerThreadOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&queue, &seen, t] {
            for (int i = 0; i < kEach; ++i) {
                // The vectors need no lock: the workers only post, and the tasks that write to
                // them all run later on this thread.
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_TRUE(seen[0].empty()); // nothing runs before Drain
    // 4 threads with 500 posts each give 2000 tasks.
    EXPECT_EQ(queue.Drain(), std::size_t{kThreads * kEach});
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), std::size_t{kEach});
        // Order is promised within one thread's posts, not between threads.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
}

TEST(MainThreadQueue, TasksPostedDuringDrainWaitAndThrowingTasksAreContained) {
    MainThreadQueue queue;
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted from a running task, so it must wait for the second Drain() although the first is
        // still at work.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { order.push_back(2); });

    // The throwing task counts as run, and the one behind it still gets its turn.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

} // namespace
} // namespace sudsy
