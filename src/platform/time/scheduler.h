#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace sudsy {

class Component;

// Calls of registered methods by name, after a delay or repeatedly, in scaled time.
// Due calls run once per frame in the order (due time, order of scheduling).
class Scheduler {
public:
    // rate < 0: once. Returns false (logged) when the component has no such method.
    bool Schedule(Component& owner, const std::string& method, float delay, float rate);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, const std::string& method);
    bool IsScheduled(const Component& owner) const;
    bool IsScheduled(const Component& owner, const std::string& method) const;
    void RunDue(double now);
    std::size_t Count() const { return m_entries.size(); }
    // The scaled time new calls count their delay from (the engine sets it as each frame begins).
    void SetNow(double now) { m_now = now; }

private:
    struct Entry {
        ObjectHandle owner;
        std::string method;
        double due;
        float rate;
        std::uint64_t order;
        bool cancelled = false;
    };
    double m_now = 0.0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Entry> m_entries;
};

} // namespace sudsy
