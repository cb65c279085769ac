/*
 * Connects a component to its owning object and to the running engine. State changes go through
 * the owner to its world, while delayed calls and coroutines are handed to the engine's scheduler
 * and routine runner with this component as the key, so they can be cancelled together. A
 * component without an owner falls back to the inert object and a placeholder type. Starting work
 * without an engine logs an error; stopping or querying it does nothing or answers false.
 */
#include "platform/scene/component.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

Engine* RunningEngine(const char* what) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error(std::string(what) + " without a running engine");
    }
    return engine;
}

const TypeInfoBase& UnknownType() {
    // Allocated once and not freed, so references to it stay valid even while other statics are
    // destroyed at exit.
    static TypeInfoBase* unknown = [] {
        auto* info = new TypeInfoBase();
        info->name = "Component";
        return info;
    }();
    return *unknown;
}

} // namespace

Component::~Component() = default;

GameObject& Component::GetGameObject() const { return m_owner ? *m_owner : *detail::InertGameObject(); }

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

const std::string& Component::Name() const { return GetGameObject().Name(); }

const TypeInfoBase& Component::Type() const { return m_type ? *m_type : UnknownType(); }

// The flag is stored before the world is told, so IsActiveAndEnabled already gives the new answer
// during the notification. A detached or inert component only changes its flag, since an inert
// object has no world to call.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (m_owner && !m_owner->IsInert()) {
        m_owner->GetWorld().ComponentEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->ActiveInHierarchy(); }

// A single call is a repeating one with rate -1, so both share the checks in InvokeRepeating.
void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, -1.0f); }

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    // Only the destroying flag and a real owner matter here: a call can be scheduled while the
    // object is inactive, unlike a coroutine.
    if (m_destroying || !m_owner || m_owner->IsInert()) {
        return;
    }
    if (Engine* engine = RunningEngine("Invoke")) {
        engine->GetScheduler().Schedule(*this, method, delay, rate);
    }
}

void Component::CancelInvoke() {
    if (Engine* engine = Engine::Current()) {
        engine->GetScheduler().Cancel(*this);
    }
}

void Component::CancelInvoke(const std::string& method) {
    if (Engine* engine = Engine::Current()) {
        engine->GetScheduler().Cancel(*this, method);
    }
}

bool Component::IsInvoking() const {
    Engine* engine = Engine::Current();
    return engine && engine->GetScheduler().IsScheduled(*this);
}

bool Component::IsInvoking(const std::string& method) const {
    Engine* engine = Engine::Current();
    return engine && engine->GetScheduler().IsScheduled(*this, method);
}

RoutineId Component::StartCoroutine(Routine routine) { return StartCoroutineNamed(std::move(routine), {}); }

// The component's own enabled flag is not checked, so a disabled component on an active object can
// still start a routine. Id 0 means that nothing was started.
RoutineId Component::StartCoroutineNamed(Routine routine, const std::string& name) {
    if (!m_owner || !m_owner->ActiveInHierarchy() || m_destroying) {
        // GetGameObject rather than m_owner, because this branch is also reached with no owner.
        Log::Error("Coroutine" + (name.empty() ? std::string() : " '" + name + "'") + " couldn't be started on '" +
                   GetGameObject().Path() + "': the object is inactive or going away");
        return 0;
    }
    Engine* engine = RunningEngine("StartCoroutine");
    return engine ? engine->GetRoutines().Start(*this, std::move(routine), name) : 0;
}

RoutineId Component::StartCoroutine(const std::string& method, const Value& argument) {
    const MethodInfo* info = Type().Method(method);
    // A method that exists but is not registered as a routine is refused just like an unknown
    // name.
    if (!info || !info->isRoutine) {
        Log::Error("StartCoroutine: " + Type().name + " has no routine '" + method + "'");
        return 0;
    }
    std::string why;
    if (!info->call(*this, argument, why)) {
        Log::Error("StartCoroutine " + Type().name + "." + method + ": " + why);
    }
    return 0;
}

void Component::StopCoroutine(RoutineId id) {
    if (Engine* engine = Engine::Current()) {
        engine->GetRoutines().Stop(id);
    }
}

void Component::StopCoroutine(const std::string& method) {
    if (Engine* engine = Engine::Current()) {
        engine->GetRoutines().StopNamed(*this, method);
    }
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::Current()) {
        engine->GetRoutines().StopAll(*this);
    }
}

} // namespace sudsy
