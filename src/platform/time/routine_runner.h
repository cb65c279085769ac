#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/time/routine.h"

namespace sudsy {

class Component;

// Runs the routines of all components. Routines resume in the order they were started (oldest first),
// first those waiting on time or the next frame (frame phase 5), then those waiting for the end of the frame.
class RoutineRunner {
public:
    ~RoutineRunner();

    RoutineId Start(Component& owner, Routine routine, std::string name);
    void Stop(RoutineId id);
    void StopNamed(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    void StopEverything();

    // Called at the start of every frame with the clock's values.
    void BeginFrame(double scaledNow, double realNow, std::uint64_t frame);
    void ResumeTimed();
    void ResumeEndOfFrame();
    // Running routines, of one component or of all.
    std::size_t Count(const Component* owner = nullptr) const;
    bool IsRunning(RoutineId id) const;

private:
    struct Entry {
        RoutineId id;
        ObjectHandle owner;
        std::string name;
        std::vector<Routine::Handle> stack;
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        std::uint64_t frame = 0;
        bool stopped = false;
    };

    // Runs the innermost routine until it waits or the whole stack ends; false when it has ended.
    bool Run(Entry& entry);
    void Arm(Entry& entry);
    void Sweep();
    static void Destroy(Entry& entry);

    std::vector<std::unique_ptr<Entry>> m_entries;
    RoutineId m_nextId = 1;
    int m_running = 0;
    double m_scaledNow = 0.0;
    double m_realNow = 0.0;
    std::uint64_t m_frame = 0;
};

} // namespace sudsy
