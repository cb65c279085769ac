/*
 * Keeps a list of delayed method calls and runs those whose time has come. Schedule looks the
 * method up only to reject names it cannot call; RunDue looks it up again when the call is made.
 * Cancelling just marks entries, and RunDue erases the marked ones once its calls are done.
 */
#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {

// A negative delay counts as 0, and a rate of 0 is logged but still scheduled.
bool Scheduler::Schedule(Component& owner, const std::string& method, float delay, float rate) {
    const MethodInfo* info = owner.Type().Method(method);
    if (!info || info->argument != ValueKind::None) {
        Log::Error("Trying to Invoke method: " + owner.Type().name + "." + method + " couldn't be called.");
        return false;
    }
    if (rate == 0.0f) {
        Log::Error("InvokeRepeating " + owner.Type().name + "." + method + " with a rate of 0 runs once per frame");
    }
    m_entries.push_back({owner.Handle(), method, m_now + std::max(0.0f, delay), rate, m_nextOrder++});
    return true;
}

void Scheduler::Cancel(const Component& owner) {
    for (auto& entry : m_entries) {
        if (entry.owner == owner.Handle()) {
            entry.cancelled = true;
        }
    }
}

void Scheduler::Cancel(const Component& owner, const std::string& method) {
    for (auto& entry : m_entries) {
        if (entry.owner == owner.Handle() && entry.method == method) {
            entry.cancelled = true;
        }
    }
}

bool Scheduler::IsScheduled(const Component& owner) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner.Handle(); });
}

bool Scheduler::IsScheduled(const Component& owner, const std::string& method) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner.Handle() && e.method == method;
    });
}

void Scheduler::RunDue(double now) {
    m_now = now;
    // Only calls that exist now; calls scheduled by these run in a later frame at the earliest.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& entry : m_entries) {
        if (!entry.cancelled && entry.due <= now) {
            due.emplace_back(entry.due, entry.order);
        }
    }
    std::sort(due.begin(), due.end());
    for (const auto& entryDue : due) {
        const std::uint64_t order = entryDue.second;
        // Looked up again by order, since an earlier call may have cancelled the entry or grown
        // the vector and invalidated iterators.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.order == order; });
        if (it == m_entries.end() || it->cancelled) {
            continue;
        }
        auto* owner = dynamic_cast<Component*>(Object::Resolve(it->owner));
        // Copied because the call may schedule more and move the entry it came from.
        const std::string method = it->method;
        // Settled before the call, so a one-time method can schedule itself again and a repeating
        // one can cancel itself.
        if (it->rate < 0.0f) {
            it->cancelled = true;
        } else {
            // Due at 1.0 with rate 0.5 and run at 1.2, the next is 1.5, which keeps the rhythm;
            // run at 3.0, it is 3.0, so missed repeats are not made up one by one. The 1e-9 moves
            // a rate of 0 just past now.
            it->due = std::max(it->due + it->rate, now + (it->rate == 0.0f ? 1e-9 : 0.0));
        }
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        // Calls go to disabled components and inactive objects too, as scheduled calls always have.
        if (const MethodInfo* info = owner->Type().Method(method)) {
            World::Guard(*owner, method.c_str(), [&] {
                std::string why;
                info->call(*owner, Value{}, why);
            });
        }
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

} // namespace sudsy
