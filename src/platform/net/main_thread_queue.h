#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace sudsy {

// Hands work from worker threads to the game thread. Any thread may Post(); the game thread calls Drain() once per
// frame (the engine does it in its platform-events phase), and that is the only place the tasks run. Worker results
// (HTTP completions, ad SDK events) reach game state only through here.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // The process-wide queue the engine drains.
    static MainThreadQueue& Get();

    // Thread-safe. Empty tasks are ignored.
    void Post(Task task);

    // Runs, on the calling thread and in posting order, every task posted before the call; tasks posted while it
    // runs wait for the next Drain(). A task that throws is logged and the others still run. Returns the number run.
    std::size_t Drain();

    // Tasks waiting for the next Drain().
    std::size_t Pending() const;

    // Drops every waiting task without running it.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

} // namespace sudsy
