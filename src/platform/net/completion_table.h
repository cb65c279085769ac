#pragma once

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/net/http_client.h"

namespace sudsy {

// Completions waiting to run, by request, kept on the caller's side so that a worker never holds (or destroys)
// game callbacks. Tasks in the main-thread queue reach the table through a weak pointer: once its owner is gone
// they do nothing, and a completion taken out (run or cancelled) is never run again. Thread-safe.
template <class Completion> class CompletionTable {
public:
    void Add(RequestId id, Completion completion) {
        std::lock_guard lock(m_mutex);
        m_byId.insert_or_assign(id, std::move(completion));
    }
    // Moves the completion of `id` into `out`; false if there is none (never added, cancelled or already run).
    bool Take(RequestId id, Completion& out) {
        std::lock_guard lock(m_mutex);
        auto it = m_byId.find(id);
        if (it == m_byId.end()) {
            return false;
        }
        out = std::move(it->second);
        m_byId.erase(it);
        return true;
    }
    // Takes the completion of `id` and runs it with `args`, outside the lock; false if there was none.
    template <class... Args> bool Run(RequestId id, Args&&... args) {
        Completion completion;
        if (!Take(id, completion) || !completion) {
            return false;
        }
        completion(std::forward<Args>(args)...);
        return true;
    }
    bool Contains(RequestId id) {
        std::lock_guard lock(m_mutex);
        return m_byId.contains(id);
    }

private:
    std::mutex m_mutex;
    std::unordered_map<RequestId, Completion> m_byId;
};

} // namespace sudsy
