#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/value.h"
#include "platform/scene/engine_service.h"
#include "platform/scene/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_path.h"

namespace sudsy {

class Engine;
class GameObject;

enum class LoopType : int {
    none = 0,
    // Restart from the start value after each cycle.
    loop = 1,
    // Run forth and back.
    pingPong = 2,
};

// Names one tween; empty once it is gone (generational, like object handles).
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenId&) const = default;
};

// A method called by name on every component of `target` that has one of that name; nothing happens when
// none has. The name is copied when the tween starts.
struct TweenCallback {
    // Empty: no call.
    std::string_view method;
    // nullptr: the tweened object.
    GameObject* target = nullptr;
    // The argument; monostate calls without one. On-update of a value tween passes the current value instead.
    Value param;
};

// How a tween runs. Build it at the call (`{.time = 0.5f, .ease = EaseType::spring}`); nothing of it is kept.
struct TweenArgs {
    // Seconds of scaled time for one cycle; 0 reaches the end in the first frame.
    float time = 1.0f;
    // Seconds of scaled time before the tween begins (start values are read then).
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    // Time and delay in seconds of real (unscaled) time: the tween runs while the game is paused at time scale 0,
    // as the overlay panels that open over a paused race must.
    bool realTime = false;
    // When the tween begins (after the delay), in the first frame it runs.
    TweenCallback onStart;
    // Every frame the tween runs, after the property has been set.
    TweenCallback onUpdate;
    // After the exact end value has been set; for looping tweens at the end of every cycle.
    TweenCallback onComplete;
    // For C++ users, after onUpdate: the current value of a value tween, the eased progress (0 at the start
    // value, 1 at the end value) of the others.
    std::function<void(float)> onUpdateFn;
};

// Moves, scales and rotates scene objects and runs float values over scaled time, or real time when asked
// (Animate phase).
//
// Tweens belong to the object they animate: they end without callbacks when it is destroyed, and they keep
// running while it is inactive. A new move (to, from or along a path), scale or rotate on an object ends the
// running one of the same kind, unless every parameter of the two requests is equal: then the new request is
// dropped and the running tween's id returned. Value tweens never end each other. Callbacks run inside Animate
// and may start and stop tweens. Storage is pooled: once warm, starting and finishing tweens allocates nothing.
class TweenService : public EngineService {
public:
    explicit TweenService(Engine& engine);
    ~TweenService() override;

    // World position from the current one (read when the tween begins) to `position`.
    TweenId MoveTo(GameObject* object, const glm::vec3& position, const TweenArgs& args = {});
    // Puts the object at `position` at once, then moves it back to the world position it had before.
    TweenId MoveFrom(GameObject* object, const glm::vec3& position, const TweenArgs& args = {});
    // Along a smooth curve from the current position through `points`, at `speed` world units per second
    // (args.time is replaced by the curve's length / speed; with speed <= 0 args.time is kept). Each stretch
    // between neighbouring points takes the same time. The curve is fixed at the call.
    TweenId MovePath(GameObject* object, std::span<const glm::vec3> points, float speed, const TweenArgs& args = {});
    // Local scale from the current one to `scale`.
    TweenId ScaleTo(GameObject* object, const glm::vec3& scale, const TweenArgs& args = {});
    // World rotation to Euler angles (degrees), each angle the shorter way round.
    TweenId RotateTo(GameObject* object, const glm::vec3& eulerDegrees, const TweenArgs& args = {});
    // A float from `from` to `to`, handed to onUpdate / onUpdateFn every frame. `owner` is the object it
    // belongs to (and the default callback target).
    TweenId ValueTo(GameObject* owner, float from, float to, const TweenArgs& args = {});

    // Ends tweens at once, where they stand, without callbacks.
    void Stop(TweenId id);
    void StopAll(const GameObject* object);

    // Running (or waiting out their delay) tweens of an object.
    int Count(const GameObject* object) const;
    bool IsRunning(TweenId id) const;
    // Seconds of one cycle (for a path: the computed duration); 0 for a tween that is gone.
    float Duration(TweenId id) const;
    int RunningCount() const;

    void Animate() override;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    enum class Kind : std::uint8_t { MoveTo, MoveFrom, MovePath, Scale, Rotate, Value };
    enum class State : std::uint8_t { Free, Waiting, Running, Ended };

    struct StoredCallback {
        std::string method;
        ObjectHandle target;
        Value param;
    };

    // What a frame's step reads, one small entry per slot of the pool in one dense array, so that stepping the
    // running tweens walks memory in order.
    struct Motion {
        ObjectHandle object;
        State state = State::Free;
        Kind kind = Kind::MoveTo;
        bool started = false;
        bool reversed = false;
        // onUpdate by name or onUpdateFn is set.
        bool updates = false;
        // onComplete is set: the end of a cycle reads the rest of the tween only then.
        bool completes = false;
        bool realTime = false;
        LoopType loop = LoopType::none;
        EaseType ease = EaseType::easeOutExpo;
        float time = 0.0f;
        double elapsed = 0.0;
        double delayLeft = 0.0;
        std::uint64_t createdFrame = 0;
        // Interpolated values; x alone for value tweens.
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };

    // The rest of a tween, in the slot of the same index: read when it starts, begins, ends or calls back.
    struct Record {
        std::uint32_t generation = 1;
        // The request as given, for the conflict rule.
        glm::vec3 request{0.0f};
        std::vector<glm::vec3> requestPoints;
        float speed = 0.0f;
        float delay = 0.0f;
        TweenPath path;
        StoredCallback onStart;
        StoredCallback onUpdate;
        StoredCallback onComplete;
        std::function<void(float)> onUpdateFn;
        // The other tweens of the same object, live or ended and not yet recycled (kNone ends the list).
        std::uint32_t prevOfObject = kNone;
        std::uint32_t nextOfObject = kNone;
    };

    struct Request {
        Kind kind;
        glm::vec3 target{0.0f};
        std::span<const glm::vec3> points;
        float speed = 0.0f;
        float valueFrom = 0.0f;
    };

    TweenId Start(GameObject* object, const Request& request, const TweenArgs& args);
    static bool SameChannel(Kind a, Kind b);
    bool SameRequest(std::uint32_t index, ObjectHandle object, const Request& request, const TweenArgs& args) const;
    void Begin(std::uint32_t index, GameObject& object);
    void Apply(const Motion& motion, const Record& record, GameObject& object, float progress);
    void ApplyEnd(const Motion& motion, const Record& record, GameObject& object);
    static float CurrentValue(const Motion& motion, float progress);
    void Step(std::uint32_t index, float scaledDt, float realDt, std::uint64_t frame);
    void Deliver(const StoredCallback& callback, const Value& argument);
    void End(std::uint32_t index) {
        m_motions[index].state = State::Ended;
        m_someEnded = true;
    }
    void Recycle();
    // Calls `visit(index)` for each live tween of the object, through the per-object index.
    template <class Visit> void ForEachOfObject(ObjectHandle object, Visit&& visit);
    void Link(std::uint32_t index);
    void Unlink(std::uint32_t index);
    // The slot of a tween that is not gone, or kNone.
    std::uint32_t Find(TweenId id) const;
    static bool IsLive(const Motion& motion) {
        return motion.state == State::Waiting || motion.state == State::Running;
    }

    Engine& m_engine;
    // Stable addresses: a callback may start tweens while a record's callback is being delivered.
    std::deque<Record> m_records;
    // Parallel to m_records. It may grow while a tween is stepped (a callback starting tweens), so a step reads
    // its entry again after every callback.
    std::vector<Motion> m_motions;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active;
    // Started during Animate; they join m_active after it (and run from the next frame).
    std::vector<std::uint32_t> m_pending;
    // The first record of each object's list, by the object's handle index: starting a tween looks at that
    // object's tweens only, however many run.
    std::vector<std::uint32_t> m_firstOfObject;
    bool m_animating = false;
    // Whether a tween ended since the last Recycle, which otherwise has nothing to do.
    bool m_someEnded = false;
};

// Adds the tween service to an engine once (the program and the tests call this).
TweenService& InstallTweenService(Engine& engine);

} // namespace sudsy
