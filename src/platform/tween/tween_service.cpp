/*
 * Runs tweens that move, scale, rotate or feed values for game objects. A tween is a slot index
 * shared by m_motions, which holds its progress, and m_records, which holds its request,
 * callbacks, path and generation. Start fills a slot and lists it; Animate steps the listed tweens
 * through Step, which eases, writes the transform and delivers callbacks. Callbacks may start or
 * stop tweens, so new ones wait in m_pending during the loop and ended slots are reused after
 * Recycle. A second set of links chains the tweens of one object for lookups and conflicts.
 */
#include "platform/tween/tween_service.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

// A cycle counts as done this close to its end, so 60 frames of 1/60 s finish a one-second tween.
constexpr double kEndTolerance = 1e-5;

// The caller owns the flag, usually a static beside the check, so one kind of mistake does not
// silence another.
void ReportOnce(bool& reported, const std::string& text) {
    if (!reported) {
        reported = true;
        Log::Error(text);
    }
}

// The downcast is unchecked, so the handle must have come from a GameObject. Callers treat nullptr
// as an object that is gone.
GameObject* Resolve(ObjectHandle handle) {
    return static_cast<GameObject*>(Object::Resolve(handle));
}

// Degrees to add to reach the same heading the short way. From 350 to 10 the difference is -340,
// which becomes 20. Whole turns drop out, so 0 to 720 gives 0, and exactly 180 keeps its sign.
float ShortestTurn(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

bool SameCallback(const std::string& stored, ObjectHandle storedTarget, const Value& storedParam,
                  const TweenCallback& callback, ObjectHandle target) {
    return stored == callback.method && storedTarget == target && storedParam == callback.param;
}

} // namespace

TweenService::TweenService(Engine& engine) : m_engine(engine) {}

TweenService::~TweenService() = default;

TweenId TweenService::MoveTo(GameObject* object, const glm::vec3& position, const TweenArgs& args) {
    return Start(object, {Kind::MoveTo, position}, args);
}

TweenId TweenService::MoveFrom(GameObject* object, const glm::vec3& position, const TweenArgs& args) {
    return Start(object, {Kind::MoveFrom, position}, args);
}

TweenId TweenService::MovePath(GameObject* object, std::span<const glm::vec3> points, float speed,
                               const TweenArgs& args) {
    // Refused before a slot is taken, because the end of a path move reads Last(), which needs at
    // least one point.
    if (points.empty()) {
        static bool reported = false;
        ReportOnce(reported, "Tween: a path move needs at least one point");
        return {};
    }
    return Start(object, {Kind::MovePath, glm::vec3(0.0f), points, speed}, args);
}

TweenId TweenService::ScaleTo(GameObject* object, const glm::vec3& scale, const TweenArgs& args) {
    return Start(object, {Kind::Scale, scale}, args);
}

TweenId TweenService::RotateTo(GameObject* object, const glm::vec3& eulerDegrees, const TweenArgs& args) {
    return Start(object, {Kind::Rotate, eulerDegrees}, args);
}

TweenId TweenService::ValueTo(GameObject* owner, float from, float to, const TweenArgs& args) {
    // The number travels in the x component of the vectors, with the start value in the last field
    // of the request.
    return Start(owner, {Kind::Value, glm::vec3(to, 0.0f, 0.0f), {}, 0.0f, from}, args);
}

// The three kinds of move all write the position, so they count as one channel and replace one
// another.
bool TweenService::SameChannel(Kind a, Kind b) {
    auto channel = [](Kind kind) { return kind == Kind::MoveFrom || kind == Kind::MovePath ? Kind::MoveTo : kind; };
    return channel(a) == channel(b);
}

// Compares what was asked for, not what is animated: motion.to may still be unset during a delay,
// and for rotations it holds an adjusted angle. A function in onUpdateFn on either side makes the
// requests differ. The point lists must match in length as well as in value.
bool TweenService::SameRequest(std::uint32_t index, ObjectHandle object, const Request& request,
                               const TweenArgs& args) const {
    const Motion& motion = m_motions[index];
    const Record& record = m_records[index];
    // A callback without a target goes to the animated object, the same rule by which Start stores
    // it.
    auto target = [object](const TweenCallback& callback) {
        return callback.target ? callback.target->Handle() : object;
    };
    return motion.kind == request.kind && record.request == request.target && record.speed == request.speed &&
           std::equal(record.requestPoints.begin(), record.requestPoints.end(), request.points.begin(),
                      request.points.end()) &&
           motion.time == args.time && record.delay == args.delay && motion.ease == args.ease &&
           motion.loop == args.loop && motion.realTime == args.realTime && !record.onUpdateFn && !args.onUpdateFn &&
           SameCallback(record.onStart.method, record.onStart.target, record.onStart.param, args.onStart,
                        target(args.onStart)) &&
           SameCallback(record.onUpdate.method, record.onUpdate.target, record.onUpdate.param, args.onUpdate,
                        target(args.onUpdate)) &&
           SameCallback(record.onComplete.method, record.onComplete.target, record.onComplete.param, args.onComplete,
                        target(args.onComplete));
}

// Checks the object, settles conflicts, takes a slot, fills it, and begins at once unless there is
// a delay. Repeating a request that is still live returns the existing id and leaves its progress
// alone, so calling this each frame with the same arguments does not restart the tween.
TweenId TweenService::Start(GameObject* object, const Request& request, const TweenArgs& args) {
    if (!object || object->IsInert() || object->IsDestroying()) {
        static bool reported = false;
        ReportOnce(reported, "Tween: the object to animate is missing or destroyed; no tween started");
        return {};
    }
    const ObjectHandle handle = object->Handle();
    // Value tweens write no transform, so several may run on one owner.
    if (request.kind != Kind::Value) {
        // The conflict rule: at most one move, one scale and one rotate per object.
        TweenId same;
        ForEachOfObject(handle, [&](std::uint32_t index) {
            if (same || !SameChannel(m_motions[index].kind, request.kind)) {
                return;
            }
            if (SameRequest(index, handle, request, args)) {
                same = {index, m_records[index].generation};
            } else {
                End(index);
            }
        });
        if (same) {
            return same;
        }
    }

    std::uint32_t index;
    // Reuses the slot freed last, otherwise grows both arrays together so one index fits both.
    // Growth can move the elements, so the references below are taken afterwards.
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_records.size());
        m_records.emplace_back();
        m_motions.emplace_back();
    }
    Motion& motion = m_motions[index];
    Record& record = m_records[index];
    motion.kind = request.kind;
    motion.object = handle;
    // Link reads motion.object, so the handle must be set first.
    Link(index);
    record.request = request.target;
    // Copied, so the caller's points need not outlive this call.
    record.requestPoints.assign(request.points.begin(), request.points.end());
    record.speed = request.speed;

    int ease = static_cast<int>(args.ease);
    if (!IsEaseType(ease)) {
        static bool reported = false;
        ReportOnce(reported, "Tween: ease curve " + std::to_string(ease) + " does not exist; linear is used");
        ease = static_cast<int>(EaseType::linear);
    }
    motion.ease = static_cast<EaseType>(ease);
    motion.loop = args.loop;
    motion.realTime = args.realTime;
    // Negative, infinite and NaN times become 0, and such a tween finishes in its first step. The
    // delay is treated the same way.
    motion.time = std::isfinite(args.time) ? std::max(0.0f, args.time) : 0.0f;
    record.delay = std::isfinite(args.delay) ? std::max(0.0f, args.delay) : 0.0f;
    motion.delayLeft = record.delay;
    motion.elapsed = 0.0;
    motion.started = false;
    motion.reversed = false;
    // Step compares this with the current frame to hold back the first step.
    motion.createdFrame = m_engine.GetClock().FrameCount();
    for (auto [stored, given] : {std::pair{&record.onStart, &args.onStart}, std::pair{&record.onUpdate, &args.onUpdate},
                                 std::pair{&record.onComplete, &args.onComplete}}) {
        stored->method.assign(given->method);
        stored->target = given->target ? given->target->Handle() : handle;
        stored->param = given->param;
    }
    record.onUpdateFn = args.onUpdateFn;
    // Worked out once here so that Step can skip the callback work with a plain test.
    motion.updates = !record.onUpdate.method.empty() || record.onUpdateFn;
    motion.completes = !record.onComplete.method.empty();

    Transform& transform = object->GetTransform();
    switch (request.kind) {
    case Kind::MoveFrom:
        motion.from = request.target;
        // The current position is saved as the goal before the object jumps to its start; swapped,
        // the goal would be lost. The jump comes now, even with a delay.
        motion.to = transform.Position();
        transform.SetPosition(request.target);
        break;
    case Kind::MovePath:
        // The curve starts from where the object is now, not from where it is after the delay.
        record.path.Build(transform.Position(), request.points);
        // A positive speed overrides the given time: a path 10 units long at speed 5 takes 2
        // seconds.
        if (request.speed > 0.0f) {
            motion.time = record.path.Length() / request.speed;
        }
        break;
    case Kind::Value:
        motion.from = glm::vec3(request.valueFrom, 0.0f, 0.0f);
        motion.to = request.target;
        break;
    default:
        break;
    }
    // With a delay, Begin waits until Step has used it up, so the start value is read from the
    // object at that moment.
    if (record.delay > 0.0f) {
        motion.state = State::Waiting;
    } else {
        motion.state = State::Running;
        Begin(index, *object);
    }
    (m_animating ? m_pending : m_active).push_back(index);
    return {index, record.generation};
}

// Reads the start value from the transform. Start calls it for tweens without a delay, Step when a
// delay runs out. The kinds that do nothing here were set up in Start.
void TweenService::Begin(std::uint32_t index, GameObject& object) {
    Motion& motion = m_motions[index];
    const glm::vec3& request = m_records[index].request;
    const Transform& transform = object.GetTransform();
    switch (motion.kind) {
    case Kind::MoveTo:
        motion.from = transform.Position();
        motion.to = request;
        break;
    case Kind::Scale:
        motion.from = transform.LocalScale();
        motion.to = request;
        break;
    case Kind::Rotate:
        motion.from = transform.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // The goal may leave 0..360: from 350 with a request of 10 it becomes 370, so blending
            // goes up through 360 instead of back.
            motion.to[axis] = motion.from[axis] + ShortestTurn(motion.from[axis], request[axis]);
        }
        break;
    case Kind::MoveFrom:
    case Kind::MovePath:
    case Kind::Value:
        break;
    }
}

// Writes an in-between state. Progress may leave 0..1 with curves that overshoot, and then the
// blend and the path run on past their ends.
void TweenService::Apply(const Motion& motion, const Record& record, GameObject& object, float progress) {
    Transform& transform = object.GetTransform();
    const glm::vec3 value = motion.from + (motion.to - motion.from) * progress;
    switch (motion.kind) {
    case Kind::MoveTo:
    case Kind::MoveFrom:
        transform.SetPosition(value);
        break;
    case Kind::MovePath:
        transform.SetPosition(record.path.At(progress));
        break;
    case Kind::Scale:
        transform.SetLocalScale(value);
        break;
    case Kind::Rotate:
        transform.SetEulerAngles(value);
        break;
    case Kind::Value:
        break;
    }
}

// Sets the stored end directly, since from + (to - from) can miss it by a rounding error. On a
// reversed leg the end is the start value or the first path point.
void TweenService::ApplyEnd(const Motion& motion, const Record& record, GameObject& object) {
    Transform& transform = object.GetTransform();
    switch (motion.kind) {
    case Kind::MoveTo:
    case Kind::MoveFrom:
        transform.SetPosition(motion.reversed ? motion.from : motion.to);
        break;
    case Kind::MovePath:
        transform.SetPosition(motion.reversed ? record.path.First() : record.path.Last());
        break;
    case Kind::Scale:
        transform.SetLocalScale(motion.reversed ? motion.from : motion.to);
        break;
    case Kind::Rotate:
        // Uses the requested angles, so the tween above ends on 10 and not on 370.
        transform.SetEulerAngles(motion.reversed ? motion.from : record.request);
        break;
    case Kind::Value:
        break;
    }
}

// Other kinds report the progress itself; a value tween from 5 to 0 at progress 0.5 reports 2.5.
float TweenService::CurrentValue(const Motion& motion, float progress) {
    if (motion.kind != Kind::Value) {
        return progress;
    }
    if (progress == 0.0f || progress == 1.0f) {
        // Exact ends: a value running to 0 hands over 0, not a rounding of it.
        return progress == 0.0f ? motion.from.x : motion.to.x;
    }
    return motion.from.x + (motion.to.x - motion.from.x) * progress;
}

// Calls the named method on the target's components that have it and passes over the others. A
// missing target or an empty name drops the message without a log entry.
void TweenService::Deliver(const StoredCallback& callback, const Value& argument) {
    if (callback.method.empty()) {
        return;
    }
    GameObject* target = Resolve(callback.target);
    if (!target || target->IsDestroying()) {
        return;
    }
    // Like GameObject::SendMessage, but each component's call is guarded on its own and nothing is allocated.
    // Components added by a call are not called; the target may go away during a call.
    const std::size_t count = target->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        target = Resolve(callback.target);
        // Checked again for each component, as the previous call may have removed some.
        if (!target || i >= target->Components().size()) {
            return;
        }
        Component& component = *target->Components()[i];
        const MethodInfo* method = component.Type().Method(callback.method);
        if (!method) {
            continue;
        }
        World::Guard(component, callback.method.c_str(), [&] {
            std::string why;
            // A refused call is logged with its reason, and the remaining components still get
            // theirs.
            if (!method->call(component, argument, why)) {
                Log::Error("Tween callback " + callback.method + " to '" + component.GetGameObject().Path() +
                           "': " + why);
            }
        });
    }
}

// Advances one tween by one frame: delay, on-start, movement, on-update, then the end of the
// cycle. It has to stop after a callback that ended the tween or destroyed its object.
void TweenService::Step(std::uint32_t index, float scaledDt, float realDt, std::uint64_t frame) {
    Motion* motion = &m_motions[index];
    // A callback of a tween stepped earlier in this frame may have ended this one.
    if (!IsLive(*motion)) {
        return;
    }
    const float dt = motion->realTime ? realDt : scaledDt;
    // Tweens on scaled time pause here while those on real time go on.
    if (dt <= 0.0f) {
        return;
    }
    GameObject* object = Resolve(motion->object);
    if (!object || object->IsDestroying()) {
        End(index);
        return;
    }
    // A tween started during this frame's updates shows its start value in this frame.
    if (motion->createdFrame == frame) {
        return;
    }
    double step = dt;
    if (motion->state == State::Waiting) {
        motion->delayLeft -= dt;
        if (motion->delayLeft > 0.0) {
            return;
        }
        // The part of the frame left after the delay counts as movement: with 0.01 s to wait and a
        // 0.03 s frame, the tween advances 0.02 s.
        step = -motion->delayLeft;
        motion->delayLeft = 0.0;
        motion->state = State::Running;
        Begin(index, *object);
    }
    const Record& record = m_records[index];
    // After each callback: the tween may have been stopped, its object destroyed, and m_motions moved.
    auto stillRunning = [&] {
        // The pointers are fetched anew, since a callback that starts a tween can make m_motions
        // grow.
        motion = &m_motions[index];
        object = Resolve(motion->object);
        return IsLive(*motion) && object && !object->IsDestroying();
    };
    // Set before the call, and not reset when a loop wraps, so on-start goes out once per tween.
    // It comes before the first movement step.
    if (!motion->started) {
        motion->started = true;
        Deliver(record.onStart, record.onStart.param);
        if (!stillRunning()) {
            return;
        }
    }

    motion->elapsed += step;
    // A time of 0 is done at once, which also keeps the division below from dividing by zero.
    const bool cycleDone = motion->time <= 0.0f || motion->elapsed >= motion->time - kEndTolerance;
    float progress;
    if (cycleDone) {
        progress = motion->reversed ? 0.0f : 1.0f;
        ApplyEnd(*motion, record, *object);
    } else {
        const float eased = EaseFraction(motion->ease, static_cast<float>(motion->elapsed / motion->time));
        // A reversed leg mirrors the value, not the time, so the way back has the same rhythm:
        // easeInQuad at half time gives 0.25 forwards and 0.75 backwards, a slow start both ways.
        progress = motion->reversed ? 1.0f - eased : eased;
        Apply(*motion, record, *object, progress);
    }
    // Comes after the transform was written, so a callback sees the object in its new place.
    if (motion->updates) {
        const float value = CurrentValue(*motion, progress);
        if (!record.onUpdate.method.empty()) {
            // Value tweens pass the current number in place of the stored parameter.
            Deliver(record.onUpdate, motion->kind == Kind::Value ? Value(value) : record.onUpdate.param);
            if (!stillRunning()) {
                return;
            }
        }
        if (record.onUpdateFn) {
            record.onUpdateFn(value);
            if (!stillRunning()) {
                return;
            }
        }
    }
    if (!cycleDone) {
        return;
    }
    if (motion->loop == LoopType::none) {
        // Ended before on-complete: a callback that starts the same tween again is not taken for a duplicate.
        End(index);
        // The callback is still in the record, because slots are cleared in Recycle, after the
        // loop.
        if (motion->completes) {
            Deliver(record.onComplete, record.onComplete.param);
        }
        return;
    }
    // A looping tween reports the end of each cycle, and its callback may stop the loop.
    if (motion->completes) {
        Deliver(record.onComplete, record.onComplete.param);
        if (!stillRunning()) {
            return;
        }
    }
    // Carries the excess into the next cycle so loops do not drift: at time 1, an elapsed 1.02
    // becomes 0.02. The cap means a long frame completes one cycle per step: 3.5 becomes 1, not
    // 2.5.
    motion->elapsed =
        motion->time > 0.0f ? std::min(motion->elapsed - motion->time, static_cast<double>(motion->time)) : 0.0;
    if (motion->loop == LoopType::pingPong) {
        motion->reversed = !motion->reversed;
    }
}

// Returns ended slots to m_free. Animate calls it before and after its loop, not during it, so
// indices in use there stay valid.
void TweenService::Recycle() {
    if (!m_someEnded) {
        return;
    }
    m_someEnded = false;
    // This test also does the clean-up, which works because remove_if applies it exactly once to
    // each element.
    auto ended = [this](std::uint32_t index) {
        Motion& motion = m_motions[index];
        if (IsLive(motion)) {
            return false;
        }
        motion.state = State::Free;
        Record& record = m_records[index];
        // The new generation makes ids of the old tween stop matching in Find. It wraps to 1,
        // skipping 0.
        record.generation = record.generation == UINT32_MAX ? 1 : record.generation + 1;
        // Keep the strings' and vectors' storage for the next tween in this slot.
        for (StoredCallback* callback : {&record.onStart, &record.onUpdate, &record.onComplete}) {
            callback->method.clear();
            callback->param = {};
        }
        record.onUpdateFn = nullptr;
        record.requestPoints.clear();
        record.path.Clear();
        // Needs motion.object, which still names the list this slot is in.
        Unlink(index);
        m_free.push_back(index);
        return true;
    };
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(), ended), m_active.end());
}

void TweenService::Animate() {
    // Clears out tweens that ended since the last call.
    Recycle();
    const Clock& clock = m_engine.GetClock();
    const float scaledDt = clock.DeltaTime();
    const float realDt = clock.UnscaledDeltaTime();
    // At time scale 0 every tween of scaled time stands still, callbacks included.
    if (scaledDt > 0.0f || realDt > 0.0f) {
        const std::uint64_t frame = clock.FrameCount();
        m_animating = true;
        // m_active keeps its length during the loop, because Start adds to m_pending while
        // m_animating is set.
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            Step(m_active[i], scaledDt, realDt, frame);
        }
        m_animating = false;
    }
    // Tweens started by callbacks join here and get their first step in a later call.
    m_active.insert(m_active.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    Recycle();
}

// Walks the tweens chained under the object's handle index and visits the live ones. An index can
// hold tweens of different handles, so the full handle is compared too.
template <class Visit> void TweenService::ForEachOfObject(ObjectHandle object, Visit&& visit) {
    if (object.index >= m_firstOfObject.size()) {
        return;
    }
    for (std::uint32_t index = m_firstOfObject[object.index]; index != kNone;) {
        // The next one first: a visit never unlinks, but read it before the tween is touched.
        const std::uint32_t next = m_records[index].nextOfObject;
        const Motion& motion = m_motions[index];
        if (IsLive(motion) && motion.object == object) {
            visit(index);
        }
        index = next;
    }
}

// Puts the tween at the head of its object's chain, so no walk is needed. The table grows to fit:
// index 7 in a table of 3 makes it 8 long, with the new entries set to kNone.
void TweenService::Link(std::uint32_t index) {
    Record& record = m_records[index];
    const std::uint32_t slot = m_motions[index].object.index;
    if (slot >= m_firstOfObject.size()) {
        m_firstOfObject.resize(static_cast<std::size_t>(slot) + 1, kNone);
    }
    record.prevOfObject = kNone;
    record.nextOfObject = m_firstOfObject[slot];
    if (record.nextOfObject != kNone) {
        m_records[record.nextOfObject].prevOfObject = index;
    }
    m_firstOfObject[slot] = index;
}

void TweenService::Unlink(std::uint32_t index) {
    Record& record = m_records[index];
    if (record.prevOfObject != kNone) {
        // The neighbours are joined to each other; without a previous one this tween was the head,
        // so the table entry moves on to the next.
        m_records[record.prevOfObject].nextOfObject = record.nextOfObject;
    } else {
        m_firstOfObject[m_motions[index].object.index] = record.nextOfObject;
    }
    if (record.nextOfObject != kNone) {
        m_records[record.nextOfObject].prevOfObject = record.prevOfObject;
    }
    record.prevOfObject = kNone;
    record.nextOfObject = kNone;
}

// Returns the slot if the id's generation still fits, else kNone. A tween that has ended but is
// not yet recycled is still found, so callers that need a live one check IsLive as well.
std::uint32_t TweenService::Find(TweenId id) const {
    if (!id || id.index >= m_records.size()) {
        return kNone;
    }
    const bool same = m_records[id.index].generation == id.generation && m_motions[id.index].state != State::Free;
    return same ? id.index : kNone;
}

// An outdated id finds nothing, and a tween that has already ended is left as it is.
void TweenService::Stop(TweenId id) {
    if (const std::uint32_t index = Find(id); index != kNone && IsLive(m_motions[index])) {
        End(index);
    }
}

// Covers value tweens owned by the object too, but not tweens of other objects whose callbacks
// target it.
void TweenService::StopAll(const GameObject* object) {
    if (!object) {
        return;
    }
    ForEachOfObject(object->Handle(), [this](std::uint32_t index) { End(index); });
}

int TweenService::Count(const GameObject* object) const {
    if (!object) {
        return 0;
    }
    int count = 0;
    // The cast is there because the walk is not const; this visit just counts and changes nothing.
    const_cast<TweenService*>(this)->ForEachOfObject(object->Handle(), [&count](std::uint32_t) { ++count; });
    return count;
}

// True during the delay as well, and false once the object no longer resolves.
bool TweenService::IsRunning(TweenId id) const {
    const std::uint32_t index = Find(id);
    return index != kNone && IsLive(m_motions[index]) && Resolve(m_motions[index].object);
}

// Length of one cycle in seconds without the delay; for a path move by speed it is the time worked
// out in Start.
float TweenService::Duration(TweenId id) const {
    const std::uint32_t index = Find(id);
    return index != kNone ? m_motions[index].time : 0.0f;
}

int TweenService::RunningCount() const {
    int count = 0;
    // Both lists are counted, so a call from a callback includes tweens started in the same pass.
    for (const auto* list : {&m_active, &m_pending}) {
        for (std::uint32_t index : *list) {
            count += IsLive(m_motions[index]);
        }
    }
    return count;
}

// Calling it again returns the service already there, so running tweens are kept. A new one is
// handed to the engine, which takes ownership.
TweenService& InstallTweenService(Engine& engine) {
    if (auto* service = engine.GetService<TweenService>()) {
        return *service;
    }
    return engine.AddService(std::make_unique<TweenService>(engine));
}

} // namespace sudsy
