#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/value.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sudsy {

class GameObject;
class Transform;
class TypeInfoBase;
class Collider;
class Collider2D;
struct Collision2D;

// Base of every behaviour attached to a scene object. The engine calls, in this order for one component:
// Awake (once, when its object first becomes active), OnEnable, Start (once, before its first Update),
// then FixedUpdate / Update / LateUpdate every step and frame while enabled and active, OnDisable,
// and OnDestroy. docs/frame.md lists the full order.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts of the 2D physics, delivered after the physics step (docs/physics.md); the argument is the other
    // collider. Sent to the components of the collider's object and of its body's object.
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    // The one 3D trigger hook the game uses: another 3D box began to overlap a trigger box.
    virtual void OnTriggerEnter(Collider*) {}

    // The owning object; the inert stand-in for a detached component.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    const std::string& Name() const;
    const TypeInfoBase& Type() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }
    // Destroyed this frame (it goes at the end of the frame) or already gone from its object.
    bool IsDestroying() const { return m_destroying; }

    // Calls a registered method of this component by name after a delay (scaled seconds), or repeatedly.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Routines run on the game thread and end when this component is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    // Starts a routine method registered by name (with its optional argument).
    RoutineId StartCoroutine(const std::string& method, const Value& argument = {});
    RoutineId StartCoroutineNamed(Routine routine, const std::string& name);
    void StopCoroutine(RoutineId id);
    void StopCoroutine(const std::string& method);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class World;

    GameObject* m_owner = nullptr;
    const TypeInfoBase* m_type = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_destroying = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool m_enabledCalled = false;
    std::size_t m_listIndex = 0;
};

} // namespace sudsy
