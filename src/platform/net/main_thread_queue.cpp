#include "platform/net/main_thread_queue.h"

#include "platform/log/log.h"

#include <exception>
#include <string>
#include <utility>

namespace sudsy {

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(Task task) {
    if (!task) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_tasks);
    }
    // Run outside the lock: a task may post again (or a worker may post meanwhile) without deadlocking.
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread task failed: unknown exception");
        }
        // Destroy captured state here, on the game thread, before the next task runs.
        task = nullptr;
    }
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void MainThreadQueue::Clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_tasks);
    }
}

} // namespace sudsy
