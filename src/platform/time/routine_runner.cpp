/*
 * Drives coroutines on behalf of components, keeping for each started one a stack of handles whose
 * top is the innermost awaited child. Run resumes that top until it waits or the stack ends, and
 * Arm records what the entry then waits for. BeginFrame has to come before ResumeTimed in a frame,
 * because waits are compared with the times and frame number it stores. Stopping only sets a flag;
 * Sweep removes flagged entries and destroys their frames once no routine is executing.
 */
#include "platform/time/routine_runner.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

std::string OwnerText(ObjectHandle owner, const std::string& name) {
    auto* component = dynamic_cast<Component*>(Object::Resolve(owner));
    std::string text = component ? component->Type().name + " on '" + component->GetGameObject().Path() + "'"
                                 : std::string("a destroyed component");
    return name.empty() ? text : text + " (" + name + ")";
}

} // namespace

RoutineRunner::~RoutineRunner() { StopEverything(); }

void RoutineRunner::BeginFrame(double scaledNow, double realNow, std::uint64_t frame) {
    m_scaledNow = scaledNow;
    m_realNow = realNow;
    m_frame = frame;
}

// Ids begin at 1, so 0 means an empty routine was passed. The returned id may belong to a routine
// that has already ended, as its first stretch runs inside this call.
RoutineId RoutineRunner::Start(Component& owner, Routine routine, std::string name) {
    if (!routine) {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = owner.Handle();
    entry->name = std::move(name);
    entry->stack.push_back(routine.Release());
    // Entries sit behind unique_ptr, so this reference holds even if the routine starts others and
    // m_entries reallocates.
    Entry& started = *entry;
    m_entries.push_back(std::move(entry));
    const RoutineId id = started.id;
    if (!Run(started)) {
        started.stopped = true;
        Sweep();
    }
    return id;
}

bool RoutineRunner::Run(Entry& entry) {
    while (!entry.stack.empty() && !entry.stopped) {
        Routine::Handle handle = entry.stack.back();
        // A count rather than a flag: a routine can start another from its body, and Sweep has to
        // hold off until the outermost resume returns.
        ++m_running;
        handle.resume();
        --m_running;
        auto& promise = handle.promise();
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error("Routine of " + OwnerText(entry.owner, entry.name) + " stopped: " + e.what());
            } catch (...) {
                Log::Error("Routine of " + OwnerText(entry.owner, entry.name) + " stopped");
            }
            // The failed frame stays on the stack for Sweep to destroy. A child's exception ends
            // its parents too, without being rethrown into them.
            return false;
        }
        if (entry.stopped) {
            return false;
        }
        if (handle.done()) {
            handle.destroy();
            entry.stack.pop_back();
            continue;
        }
        if (promise.wait == RoutineWait::Child) {
            entry.stack.push_back(std::exchange(promise.child, {}));
            continue;
        }
        Arm(entry);
        return true;
    }
    return false;
}

// With scaled time at 10.0, a scaled wait of 0.5 seconds sets until to 10.5, and the routine
// resumes in the first later frame at or past that.
void RoutineRunner::Arm(Entry& entry) {
    const auto& promise = entry.stack.back().promise();
    entry.wait = promise.wait;
    entry.frame = m_frame;
    if (entry.wait == RoutineWait::Scaled) {
        entry.until = m_scaledNow + promise.seconds;
    } else if (entry.wait == RoutineWait::Real) {
        entry.until = m_realNow + promise.seconds;
    }
}

void RoutineRunner::ResumeTimed() {
    // Taken before the loop, so routines started by the resumed ones are not visited in this pass.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        // An entry armed in this frame is passed over, so even a wait of 0 seconds lasts until a
        // later frame.
        if (entry.stopped || entry.frame >= m_frame) {
            continue;
        }
        const bool ready = entry.wait == RoutineWait::NextFrame ||
                           (entry.wait == RoutineWait::Scaled && entry.until <= m_scaledNow) ||
                           (entry.wait == RoutineWait::Real && entry.until <= m_realNow);
        if (ready && !Run(entry)) {
            entry.stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::ResumeEndOfFrame() {
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        // No frame check here: a routine that began waiting earlier in this frame resumes at its
        // end.
        if (!entry.stopped && entry.wait == RoutineWait::EndOfFrame && !Run(entry)) {
            entry.stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& entry : m_entries) {
        if (entry->id == id) {
            entry->stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::StopNamed(const Component& owner, const std::string& name) {
    for (auto& entry : m_entries) {
        if (entry->owner == owner.Handle() && entry->name == name) {
            entry->stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& entry : m_entries) {
        if (entry->owner == owner.Handle()) {
            entry->stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::StopEverything() {
    for (auto& entry : m_entries) {
        entry->stopped = true;
    }
    Sweep();
}

std::size_t RoutineRunner::Count(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return !entry->stopped && (!owner || entry->owner == owner->Handle());
    }));
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& entry) { return entry->id == id && !entry->stopped; });
}

void RoutineRunner::Destroy(Entry& entry) {
    // Innermost first: a parent frame still owns nothing of its child, the stack does.
    while (!entry.stack.empty()) {
        entry.stack.back().destroy();
        entry.stack.pop_back();
    }
}

void RoutineRunner::Sweep() {
    // A frame must not be destroyed while some routine is executing: the running one may be among them.
    if (m_running > 0) {
        return;
    }
    // The stable partition keeps the start order that the resume passes follow. Dead entries leave
    // m_entries before their frames are destroyed, so destructors that call back into the runner
    // no longer find them.
    auto dead = std::stable_partition(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; });
    std::vector<std::unique_ptr<Entry>> removed(std::make_move_iterator(dead), std::make_move_iterator(m_entries.end()));
    m_entries.erase(dead, m_entries.end());
    for (auto& entry : removed) {
        Destroy(*entry);
    }
}

} // namespace sudsy
