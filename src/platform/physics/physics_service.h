#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/trigger_volumes.h"
#include "platform/scene/engine_service.h"

class b2Body;
class b2World;

namespace sudsy {

class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;
class Transform;
class WheelJoint2D;
struct RaycastHit2D;

// The 2D physics world (Box2D) and the 3D trigger boxes, stepped in the fixed phase of the frame.
//
// One step: bodies, colliders and joints added or changed since the last step are built, and every object the game
// moved moves its body; Box2D steps 0.02 s; every simulated dynamic or kinematic body moves its object; then the
// contact callbacks of the step are delivered (ContactTracker) and the 3D boxes are tested (TriggerVolumes).
// The game never runs inside Box2D's step, so anything it does in a callback (adding, removing, disabling bodies
// and colliders) takes effect at once outside it, and what it adds is stepped from the next step on.
class PhysicsService : public EngineService {
public:
    PhysicsService();
    ~PhysicsService() override;

    // The running engine's physics, or nullptr.
    static PhysicsService* Current();

    void FixedStep(float dt) override;

    // Builds what was added or changed since the last step and moves bodies to their objects; ray casts do this
    // first, so they see the world as the game left it.
    void Sync();

    void SetGravity(glm::vec2 gravity);
    glm::vec2 Gravity() const;
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    // Nearest hit first; `all` false keeps only the nearest.
    std::vector<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask, bool all);

    // Draws colliders, joints and contacts over the scene (the --physics-debug view).
    void SetDebugDraw(bool enabled);
    bool DebugDraw() const { return m_debugOverlay >= 0; }

    TriggerVolumes& Volumes() { return m_volumes; }
    b2World& Box2DWorld() { return *m_world; }
    int BodyCount() const { return static_cast<int>(m_bodies.size()); }
    int ColliderCount() const { return static_cast<int>(m_colliders.size()); }
    int TouchingPairs() const { return m_contacts.TouchingPairs(); }

    // Registration by the components (when enabled on an active object, and back when not).
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(WheelJoint2D& joint);
    void Remove(WheelJoint2D& joint);

    void BuildBody(Rigidbody2D& body);
    // Spreads the body's mass over its colliders' shapes, around its centre of mass.
    void ApplyMass(Rigidbody2D& body);
    // Takes the joint out of Box2D; it is made again before the next step.
    void ReleaseJoint(WheelJoint2D& joint);

    static int ToB2Type(int type);
    template <class E> static int ToB2Type(E type) { return ToB2Type(static_cast<int>(type)); }
    // The z angle of a transform's world rotation, degrees.
    static float ZAngle(const Transform& transform);

private:
    template <class T> static void AddTo(std::vector<T*>& list, T& item);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T& item);
    void PushPose(Rigidbody2D& body);
    void PullPoses();
    void SyncCollider(Collider2D& collider);
    void BuildFixtures(Collider2D& collider, Rigidbody2D* owner, b2Body* target);
    void DestroyFixtures(Collider2D& collider);
    void BuildJoint(WheelJoint2D& joint);
    Rigidbody2D* OwnerOf(const Collider2D& collider) const;
    void DrawDebug(const struct RenderContext& context);

    PhysicsService* m_previous = nullptr;
    std::unique_ptr<b2World> m_world;
    ContactTracker m_contacts;
    TriggerVolumes m_volumes;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<WheelJoint2D*> m_joints;
    std::unordered_map<const GameObject*, Rigidbody2D*> m_bodyByObject;
    bool m_queriesHitTriggers = true;
    int m_debugOverlay = -1;
    std::shared_ptr<PhysicsService*> m_alive = std::make_shared<PhysicsService*>(this);
};

// Adds the physics service to the engine (once); returns it.
PhysicsService& InstallPhysics(Engine& engine);

} // namespace sudsy
