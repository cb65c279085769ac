/*
 * Keeps a Box2D world in step with the scene's transforms and components. Components register in
 * lists; Sync then builds whatever is lacking in Box2D and pushes transforms the game has moved.
 * FixedStep syncs, applies queued moves, steps the world, copies poses back to the transforms and
 * then delivers the contacts. Raycast syncs first as well, so a ray sees moves made since the last
 * step. Components hold raw pointers into the world, so whatever destroys a Box2D object here must
 * also clear the pointers to it.
 */
#include "platform/physics/physics_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_debug_draw.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/render_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

// The newest service. Each one remembers the service it replaced and puts it back when it goes.
PhysicsService* g_currentPhysics = nullptr;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rays longer than this (an "infinite" one) are cut here.
constexpr float kLongestRay = 1.0e6f;

// A place in the world plane and a turn about z. Angles are degrees on the scene side and radians
// in Box2D, so each crossing converts.
struct Pose {
    glm::vec2 position{0.0f};
    float degrees = 0.0f;
};

// Roots read their own values back exactly as written, so a body that nobody moved is never teleported.
Pose PoseOf(const Transform& transform) {
    if (transform.Parent() == nullptr) {
        return {glm::vec2(transform.LocalPosition()), transform.LocalEulerAngles().z};
    }
    return {glm::vec2(transform.Position()), PhysicsService::ZAngle(transform)};
}

// The position tolerance grows with the coordinate, as float rounding does: about 0.00001 near 0
// and about 0.01 at 1000. Angles are compared as plain numbers, so 0 and 360 count as different.
bool SamePose(const Pose& a, glm::vec2 position, float degrees) {
    constexpr float epsilon = 1e-5f;
    return std::abs(a.position.x - position.x) <= epsilon * (1.0f + std::abs(position.x)) &&
           std::abs(a.position.y - position.y) <= epsilon * (1.0f + std::abs(position.y)) &&
           std::abs(a.degrees - degrees) <= 1e-4f;
}

glm::mat2 Turn(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // glm takes columns: (c, s) and (-s, c) make a counter-clockwise turn for a positive angle.
    return glm::mat2(c, s, -s, c);
}

bool Finite(const Affine2& a) {
    return PhysicsChecks::Finite(a.m[0]) && PhysicsChecks::Finite(a.m[1]) && PhysicsChecks::Finite(a.t);
}

} // namespace

PhysicsService::PhysicsService()
    : m_previous(g_currentPhysics), m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    m_world->SetContactListener(&m_contacts);
    g_currentPhysics = this;
}

PhysicsService::~PhysicsService() {
    // The render service may be gone already (services go in the order they came); the overlay it may still hold
    // draws nothing from now on.
    *m_alive = nullptr;
    // Components may outlive the service, so their pointers into the world are cleared before it
    // is destroyed. A slot of -1 marks them as unregistered, which makes a later Remove return at
    // once.
    for (Rigidbody2D* body : m_bodies) {
        body->m_body = nullptr;
        body->m_slot = -1;
    }
    for (Collider2D* collider : m_colliders) {
        collider->m_fixtures.clear();
        collider->m_body = nullptr;
        collider->m_ownStaticBody = nullptr;
        collider->m_slot = -1;
    }
    for (WheelJoint2D* joint : m_joints) {
        joint->m_joint = nullptr;
        joint->m_slot = -1;
    }
    // Taken off before the world goes, so nothing in the teardown can call m_contacts.
    m_world->SetContactListener(nullptr);
    m_world.reset();
    if (g_currentPhysics == this) {
        g_currentPhysics = m_previous;
    }
}

PhysicsService* PhysicsService::Current() {
    return g_currentPhysics;
}

// Box2D numbers its types differently: there 0 is static and 2 is dynamic. Casting a 2 straight to
// b2BodyType would turn a fixed body into a moving one.
int PhysicsService::ToB2Type(int type) {
    switch (type) {
    case 1:
        return b2_kinematicBody;
    case 2:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// A root returns the angle as written, which may be 370. Under a parent the angle comes from the
// world rotation and lies within -180 to 180: w = z = 0.7071 gives atan2(1, 0), which is 90
// degrees.
float PhysicsService::ZAngle(const Transform& transform) {
    if (transform.Parent() == nullptr) {
        return transform.LocalEulerAngles().z;
    }
    const glm::quat q = transform.Rotation();
    return glm::degrees(std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
}

void PhysicsService::SetGravity(glm::vec2 gravity) {
    // A gravity that is not finite is dropped without a message, and the current one stays.
    if (PhysicsChecks::Finite(gravity)) {
        m_world->SetGravity({gravity.x, gravity.y});
    }
}

glm::vec2 PhysicsService::Gravity() const {
    const b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

// --- Registration -------------------------------------------------------------------------------------------

template <class T> void PhysicsService::AddTo(std::vector<T*>& list, T& item) {
    // An item's slot is its index in the list, or -1 when it is not listed. This makes adding
    // twice harmless and lets RemoveFrom work without a search.
    if (item.m_slot < 0) {
        item.m_slot = static_cast<int>(list.size());
        list.push_back(&item);
    }
}

template <class T> void PhysicsService::RemoveFrom(std::vector<T*>& list, T& item) {
    const auto slot = static_cast<std::size_t>(item.m_slot);
    // The last item fills the gap, so removal takes constant time but changes the order. With the
    // items A, B, C, removing A leaves C, B. The item's own slot is cleared at the end because it
    // may itself be the last one, whose slot was just rewritten. The slot must be valid on entry.
    list[slot] = list.back();
    list[slot]->m_slot = static_cast<int>(slot);
    list.pop_back();
    item.m_slot = -1;
}

void PhysicsService::Add(Rigidbody2D& body) {
    // One body per object. try_emplace keeps an existing entry, so a second Rigidbody2D is refused
    // and keeps slot -1, and the checks on that slot then leave it out of building and removal.
    // Adding the same body again passes through to AddTo, which ignores it.
    auto [it, added] = m_bodyByObject.try_emplace(&body.GetGameObject(), &body);
    if (!added && it->second != &body) {
        PhysicsChecks::Refuse(body, "second body", "ignored: the object has a Rigidbody2D already");
        return;
    }
    AddTo(m_bodies, body);
}

void PhysicsService::Remove(Rigidbody2D& body) {
    if (body.m_slot < 0) {
        return;
    }
    if (b2Body* built = body.m_body) {
        // DestroyBody also frees the joints on the body, which would leave m_joint dangling.
        // Releasing them first sets the pointers to null, and the next Sync tries to build them
        // again.
        for (WheelJoint2D* joint : m_joints) {
            if (joint->m_joint != nullptr &&
                (joint->m_joint->GetBodyA() == built || joint->m_joint->GetBodyB() == built)) {
                ReleaseJoint(*joint);
            }
        }
        // Its colliders leave the world with it; they find their new body (a parent's, or none) before the next
        // step.
        for (Collider2D* collider : m_colliders) {
            if (collider->m_body == built) {
                DestroyFixtures(*collider);
            }
        }
        // Keep what the game sees after the body is gone.
        body.m_velocity = {built->GetLinearVelocity().x, built->GetLinearVelocity().y};
        body.m_angularVelocity = glm::degrees(built->GetAngularVelocity());
        m_world->DestroyBody(built);
        body.m_body = nullptr;
    }
    auto it = m_bodyByObject.find(&body.GetGameObject());
    // The entry is erased just when it is this body's own.
    if (it != m_bodyByObject.end() && it->second == &body) {
        m_bodyByObject.erase(it);
    }
    RemoveFrom(m_bodies, body);
}

void PhysicsService::Add(Collider2D& collider) {
    AddTo(m_colliders, collider);
    // Nothing is built here; the flag makes the next Sync create the fixtures, even for a collider
    // that was registered before.
    collider.m_shapeChanged = true;
}

void PhysicsService::Remove(Collider2D& collider) {
    if (collider.m_slot < 0) {
        return;
    }
    // Must come before m_attached is cleared: DestroyFixtures uses it to tell the owner that its
    // mass has to be spread anew.
    DestroyFixtures(collider);
    collider.m_attached = nullptr;
    RemoveFrom(m_colliders, collider);
}

void PhysicsService::Add(WheelJoint2D& joint) {
    AddTo(m_joints, joint);
}

void PhysicsService::Remove(WheelJoint2D& joint) {
    if (joint.m_slot < 0) {
        return;
    }
    ReleaseJoint(joint);
    RemoveFrom(m_joints, joint);
}

// --- Building -----------------------------------------------------------------------------------------------

void PhysicsService::BuildBody(Rigidbody2D& body) {
    // Box2D does not allow bodies to be created while it is stepping. A body left unbuilt here, or
    // for a bad pose below, is tried again by the next Sync.
    if (body.m_body != nullptr || body.m_slot < 0 || m_world->IsLocked()) {
        return;
    }
    const Pose pose = PoseOf(body.GetTransform());
    if (!PhysicsChecks::FiniteOr(body, "position", pose.position) ||
        !PhysicsChecks::FiniteOr(body, "rotation", pose.degrees)) {
        return;
    }
    // The fallback is written into the component because ApplyMass reads m_mass later. The values
    // below fall back in the definition alone.
    if (!PhysicsChecks::PositiveOr(body, "mass", body.m_mass)) {
        body.m_mass = 1.0f;
    }
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(ToB2Type(body.m_bodyType));
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = glm::radians(pose.degrees);
    // If refused, the definition keeps its default of no velocity.
    if (PhysicsChecks::FiniteOr(body, "velocity", body.m_velocity)) {
        def.linearVelocity.Set(body.m_velocity.x, body.m_velocity.y);
    }
    if (PhysicsChecks::FiniteOr(body, "angularVelocity", body.m_angularVelocity)) {
        def.angularVelocity = glm::radians(body.m_angularVelocity);
    }
    // Negative damping would speed the body up, so it is raised to 0. A gravity scale may be
    // negative; just a value that is not finite is replaced.
    def.linearDamping = PhysicsChecks::FiniteOr(body, "drag", body.m_drag) ? std::max(body.m_drag, 0.0f) : 0.0f;
    def.angularDamping =
        PhysicsChecks::FiniteOr(body, "angularDrag", body.m_angularDrag) ? std::max(body.m_angularDrag, 0.0f) : 0.0f;
    def.gravityScale = PhysicsChecks::FiniteOr(body, "gravityScale", body.m_gravityScale) ? body.m_gravityScale : 1.0f;
    def.fixedRotation = body.m_freezeRotation;
    def.enabled = body.m_simulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.m_body = m_world->CreateBody(&def);
    // Remembering the pose as the transform gave it lets PushPose tell a later move by the game
    // from a body left alone.
    body.m_syncedPosition = pose.position;
    body.m_syncedAngle = pose.degrees;
    // There are no fixtures yet; Sync applies the mass once the colliders are attached.
    body.m_massChanged = true;
}

void PhysicsService::ApplyMass(Rigidbody2D& body) {
    b2Body* built = body.m_body;
    body.m_massChanged = false;
    if (built == nullptr || built->GetType() != b2_dynamicBody) {
        return;
    }
    // Box2D spreads a density of 1 over the solid shapes; the body's own mass replaces it, shaped the same way.
    built->ResetMassData();
    b2MassData shaped;
    built->GetMassData(&shaped);
    const float mass = body.m_mass;
    // Guards the division by shaped.mass below and asks for some inertia beyond what the offset of
    // the centre accounts for.
    const bool hasShape = shaped.mass > 0.0f && shaped.I > shaped.mass * b2Dot(shaped.center, shaped.center) + 1e-9f;
    const b2Vec2 centre = body.m_centerOfMass.set ? b2Vec2(body.m_centerOfMass.value.x, body.m_centerOfMass.value.y)
                                                  : (hasShape ? shaped.center : b2Vec2(0.0f, 0.0f));
    // Inertia about the centre: the shapes' own, scaled to the mass; a body without shapes turns like a disc of
    // diameter 1.
    const float inertia = hasShape
                              ? (shaped.I - shaped.mass * b2Dot(shaped.center, shaped.center)) * (mass / shaped.mass)
                              : 0.125f * mass;
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    data.I = inertia + mass * b2Dot(centre, centre);
    built->SetMassData(&data);
    // Joints already on this body have their springs applied again now that the new mass data is
    // in place.
    for (WheelJoint2D* joint : m_joints) {
        if (joint->m_joint != nullptr && (joint->m_joint->GetBodyA() == built || joint->m_joint->GetBodyB() == built)) {
            joint->ApplySpring();
        }
    }
}

Rigidbody2D* PhysicsService::OwnerOf(const Collider2D& collider) const {
    // The search starts at the collider's own object and goes up, so the nearest registered body
    // wins; null means it needs a static body of its own.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        auto it = m_bodyByObject.find(&t->GetGameObject());
        if (it != m_bodyByObject.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void PhysicsService::DestroyFixtures(Collider2D& collider) {
    if (collider.m_body != nullptr) {
        // Must run while the body exists, for m_body may be the static body destroyed just below.
        for (b2Fixture* fixture : collider.m_fixtures) {
            collider.m_body->DestroyFixture(fixture);
        }
    }
    collider.m_fixtures.clear();
    if (collider.m_ownStaticBody != nullptr) {
        m_world->DestroyBody(collider.m_ownStaticBody);
        collider.m_ownStaticBody = nullptr;
    }
    // Fewer shapes spread the mass differently. When Sync led here, its mass pass follows and
    // picks the flag up.
    if (Rigidbody2D* owner = collider.m_attached.get()) {
        owner->m_massChanged = true;
    }
    collider.m_body = nullptr;
}

void PhysicsService::BuildFixtures(Collider2D& collider, Rigidbody2D* owner, b2Body* target) {
    // Set before the shapes are made: a collider that yields none still counts as placed, so it is
    // not tried again at each Sync but when its shape, owner or transform changes.
    collider.m_body = target;
    collider.m_attached = owner;
    ShapeList shapes;
    if (!collider.MakeShapes(collider.m_toBody, shapes)) {
        return;
    }
    for (const auto& shape : shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        // Triggers weigh nothing; the body's mass is spread over its solid shapes.
        def.density = collider.m_isTrigger ? 0.0f : 1.0f;
        // Negative friction and bounciness become 0; values that are not finite become 0.4 and 0.
        def.friction = PhysicsChecks::Finite(collider.m_friction) ? std::max(collider.m_friction, 0.0f) : 0.4f;
        def.restitution = PhysicsChecks::Finite(collider.m_bounciness) ? std::max(collider.m_bounciness, 0.0f) : 0.0f;
        def.isSensor = collider.m_isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        // CreateFixture clones the shape, so the list may go when this method returns. All
        // fixtures of a collider carry the same pointer, which is how a contact or a ray finds its
        // way back to it.
        collider.m_fixtures.push_back(target->CreateFixture(&def));
    }
    if (owner != nullptr) {
        owner->m_massChanged = true;
    }
}

// Works out where the collider sits relative to its body, then rebuilds the fixtures if that or
// the shape has changed. Box2D bodies have no scale, so toBody carries it into the shapes. With an
// owner, toBody maps into that body's space; without one, the collider gets a static body at its
// own pose and toBody keeps just what position and rotation leave over.
void PhysicsService::SyncCollider(Collider2D& collider) {
    Rigidbody2D* owner = OwnerOf(collider);
    const Transform& transform = collider.GetTransform();
    Affine2 toBody;
    Pose staticPose;
    b2Body* target = nullptr;
    if (owner != nullptr) {
        target = owner->Body();
        // Without a built owner there is nothing to attach to. The shapes leave the world, and
        // m_body becomes null, so the next Sync tries again.
        if (target == nullptr) {
            DestroyFixtures(collider);
            return;
        }
        // The collider shares the body's object, hence its position and angle; scale is all that
        // is left.
        if (&owner->GetGameObject() == &collider.GetGameObject()) {
            const glm::vec3 scale = transform.LossyScale();
            toBody.m = glm::mat2(scale.x, 0.0f, 0.0f, scale.y);
        } else {
            // Takes the body's own pose out of the world matrix. With the body at (5, 0) turned by
            // 90 degrees and a child at (5, 2), the offset (0, 2) turned back by 90 gives (2, 0).
            const glm::mat4 world = transform.LocalToWorld();
            const glm::mat2 back = Turn(-target->GetAngle());
            const b2Vec2 origin = target->GetPosition();
            toBody.m = back * glm::mat2(glm::vec2(world[0]), glm::vec2(world[1]));
            toBody.t = back * (glm::vec2(world[3]) - glm::vec2(origin.x, origin.y));
        }
    } else {
        const glm::mat4 world = transform.LocalToWorld();
        staticPose = {glm::vec2(world[3]), ZAngle(transform)};
        // Position and angle go to the static body instead of the shapes, so moving or turning the
        // collider needs a SetTransform and no new fixtures.
        toBody.m = Turn(-glm::radians(staticPose.degrees)) * glm::mat2(glm::vec2(world[0]), glm::vec2(world[1]));
        if (!PhysicsChecks::FiniteOr(collider, "position", staticPose.position) ||
            !PhysicsChecks::FiniteOr(collider, "rotation", staticPose.degrees)) {
            DestroyFixtures(collider);
            return;
        }
    }
    if (!Finite(toBody)) {
        PhysicsChecks::Refuse(collider, "transform", "no shape: its transform holds a number that is not finite");
        DestroyFixtures(collider);
        return;
    }
    const bool placed = collider.m_body != nullptr;
    // An own static body must exist exactly when there is no owner; the third test catches a
    // collider with neither. toBody is worked out from float matrices at each Sync, so it is
    // compared with a tolerance rather than exactly.
    const bool rebuild = !placed || collider.m_shapeChanged || owner != collider.m_attached.get() ||
                         (owner == nullptr) != (collider.m_ownStaticBody != nullptr) ||
                         !toBody.NearlyEquals(collider.m_toBody);
    if (!rebuild) {
        if (b2Body* own = collider.m_ownStaticBody) {
            const b2Vec2 p = own->GetPosition();
            // Written just when the pose differs, so scenery at rest costs a comparison.
            if (!SamePose(staticPose, {p.x, p.y}, glm::degrees(own->GetAngle()))) {
                own->SetTransform({staticPose.position.x, staticPose.position.y}, glm::radians(staticPose.degrees));
            }
        }
        return;
    }
    // Destroying a fixture ends its touching contacts within the call. The flag lets m_contacts
    // tell these from real separations; it is false for a first build, which has nothing to
    // replace, and must be reset before other contacts can end.
    m_contacts.SetRebuilding(placed);
    DestroyFixtures(collider);
    m_contacts.SetRebuilding(false);
    collider.m_toBody = toBody;
    collider.m_shapeChanged = false;
    if (owner == nullptr) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(staticPose.position.x, staticPose.position.y);
        def.angle = glm::radians(staticPose.degrees);
        collider.m_ownStaticBody = m_world->CreateBody(&def);
        target = collider.m_ownStaticBody;
    }
    BuildFixtures(collider, owner, target);
}

void PhysicsService::BuildJoint(WheelJoint2D& joint) {
    auto* own = joint.GetGameObject().GetComponent<Rigidbody2D>();
    Rigidbody2D* connected = joint.m_connectedBody.get();
    // Each case leaves m_joint null, so every Sync comes back here until the bodies are right;
    // Refuse keeps that from filling the log.
    if (own == nullptr || connected == nullptr || own == connected) {
        PhysicsChecks::Refuse(joint, "bodies",
                              own == nullptr ? "no joint: its object has no Rigidbody2D"
                                             : (connected == nullptr ? "no joint: no connected body"
                                                                     : "no joint: connected to its own body"));
        return;
    }
    // A component may exist without being registered. That is no error: the joint waits and Sync
    // tries again.
    b2Body* a = own->m_slot >= 0 ? own->Body() : nullptr;
    b2Body* b = connected->m_slot >= 0 ? connected->Body() : nullptr;
    if (a == nullptr || b == nullptr) {
        return;
    }
    const glm::vec3 scale = joint.GetTransform().LossyScale();
    // Body space has no scale, so the anchor takes it on here: (1, -0.5) on an object scaled by 2
    // becomes (2, -1).
    const glm::vec2 anchor = joint.m_anchor * glm::vec2(scale);
    if (!PhysicsChecks::FiniteOr(joint, "anchor", anchor) ||
        !PhysicsChecks::FiniteOr(joint, "connectedAnchor", joint.m_connectedAnchor) ||
        !PhysicsChecks::FiniteOr(joint, "suspensionAngle", joint.m_suspensionAngle)) {
        return;
    }
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA.Set(anchor.x, anchor.y);
    // Automatic mode takes the point of the connected body that lies on the anchor right now, so
    // the joint starts with its anchors together. The poses at the moment of building therefore
    // matter.
    def.localAnchorB = joint.m_autoConfigureConnectedAnchor
                           ? b->GetLocalPoint(a->GetWorldPoint(def.localAnchorA))
                           : b2Vec2(joint.m_connectedAnchor.x, joint.m_connectedAnchor.y);
    const float angle = glm::radians(joint.m_suspensionAngle);
    // An angle in the space of body A: 0 gives the axis (1, 0), and 90 gives (0, 1).
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.collideConnected = false;
    joint.m_joint = static_cast<b2WheelJoint*>(m_world->CreateJoint(&def));
    joint.ApplySpring();
    joint.ApplyMotor();
}

void PhysicsService::ReleaseJoint(WheelJoint2D& joint) {
    // A null m_joint on a registered joint also asks the next Sync to build it again.
    if (joint.m_joint != nullptr) {
        m_world->DestroyJoint(joint.m_joint);
        joint.m_joint = nullptr;
    }
}

// --- Stepping -----------------------------------------------------------------------------------------------

void PhysicsService::PushPose(Rigidbody2D& body) {
    b2Body* built = body.m_body;
    const Pose pose = PoseOf(body.GetTransform());
    // Compared with the last pose exchanged, not with Box2D's current one, so just a change made
    // on the scene side moves the body.
    if (SamePose(pose, body.m_syncedPosition, body.m_syncedAngle)) {
        return;
    }
    // The synced pose stays as it was, so the body keeps its place and the transform is examined
    // again at the next Sync.
    if (!PhysicsChecks::FiniteOr(body, "position", pose.position) ||
        !PhysicsChecks::FiniteOr(body, "rotation", pose.degrees)) {
        return;
    }
    built->SetTransform({pose.position.x, pose.position.y}, glm::radians(pose.degrees));
    // SetTransform does not wake a sleeping body; without this it could hang where it was put.
    built->SetAwake(true);
    body.m_syncedPosition = pose.position;
    body.m_syncedAngle = pose.degrees;
}

// The order matters: colliders need built bodies to attach to, mass needs the finished fixtures,
// and joints need both bodies and their final mass for the spring. A call made while Box2D is
// stepping returns without doing anything, since the world may not be changed then.
void PhysicsService::Sync() {
    if (m_world->IsLocked()) {
        return;
    }
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody2D& body = *m_bodies[i];
        if (body.m_body == nullptr) {
            BuildBody(body);
        } else {
            PushPose(body);
        }
    }
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        SyncCollider(*m_colliders[i]);
    }
    for (Rigidbody2D* body : m_bodies) {
        if (body->m_massChanged) {
            ApplyMass(*body);
        }
    }
    for (WheelJoint2D* joint : m_joints) {
        if (joint->m_joint == nullptr) {
            BuildJoint(*joint);
        }
    }
}

void PhysicsService::PullPoses() {
    for (Rigidbody2D* body : m_bodies) {
        b2Body* built = body->m_body;
        // Bodies that are unbuilt, static, disabled or asleep leave their transforms alone.
        if (built == nullptr || built->GetType() == b2_staticBody || !built->IsEnabled() || !built->IsAwake()) {
            continue;
        }
        const b2Vec2 p = built->GetPosition();
        const float degrees = glm::degrees(built->GetAngle());
        Transform& transform = body->GetTransform();
        if (transform.Parent() == nullptr) {
            // Physics owns x, y and the turn about z; depth and tilt keep the values the game gave
            // them.
            const glm::vec3 local = transform.LocalPosition();
            const glm::vec3 euler = transform.LocalEulerAngles();
            transform.SetLocalPosition({p.x, p.y, local.z});
            transform.SetLocalEulerAngles({euler.x, euler.y, degrees});
            body->m_syncedPosition = {p.x, p.y};
            body->m_syncedAngle = degrees;
        } else {
            transform.SetPosition({p.x, p.y, transform.Position().z});
            transform.SetRotation(Transform::QuatFromEuler({0.0f, 0.0f, degrees}));
            // World values pass through the parent and come back slightly different, and the angle
            // comes back within -180 to 180: 190 reads as -170. Storing what is read keeps the
            // next PushPose from taking that for a move.
            const Pose readBack = PoseOf(transform);
            body->m_syncedPosition = readBack.position;
            body->m_syncedAngle = readBack.degrees;
        }
    }
}

void PhysicsService::FixedStep(float dt) {
    Sync();
    // Queued moves: a kinematic body gets the speed that takes it there in this step, the others jump.
    struct Restore {
        Rigidbody2D* body;
        b2Vec2 velocity;
        float angularVelocity;
    };
    // Velocities to put back after the step, so a queued move does not leave a kinematic body
    // drifting.
    std::vector<Restore> restore;
    for (Rigidbody2D* body : m_bodies) {
        b2Body* built = body->m_body;
        if (built == nullptr || (!body->m_moveQueued && !body->m_rotateQueued)) {
            continue;
        }
        const b2Vec2 from = built->GetPosition();
        // A move without a turn keeps the current angle, and a turn without a move keeps the
        // position.
        const b2Vec2 to = body->m_moveQueued ? b2Vec2(body->m_moveTarget.x, body->m_moveTarget.y) : from;
        const float angle = body->m_rotateQueued ? glm::radians(body->m_rotateTarget) : built->GetAngle();
        // Box2D lets nothing travel more than b2_maxTranslation in one step: a longer move is a jump.
        if (built->GetType() == b2_kinematicBody && (to - from).Length() < 0.9f * b2_maxTranslation) {
            restore.push_back({body, built->GetLinearVelocity(), built->GetAngularVelocity()});
            // Moving by velocity lets the solver see the motion and push what is in the way. A
            // move of 0.1 in a step of 0.02 s needs a speed of 5. dt must be above 0.
            built->SetLinearVelocity((1.0f / dt) * (to - from));
            built->SetAngularVelocity((angle - built->GetAngle()) / dt);
        } else {
            built->SetTransform(to, angle);
            built->SetAwake(true);
        }
        // Each request is used once.
        body->m_moveQueued = body->m_rotateQueued = false;
    }
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    // Comes before AfterStep and Deliver, so they find the body's own velocity and not the one
    // borrowed for the move.
    for (const Restore& r : restore) {
        if (r.body->m_body != nullptr) {
            r.body->m_body->SetLinearVelocity(r.velocity);
            r.body->m_body->SetAngularVelocity(r.angularVelocity);
        }
    }
    m_contacts.AfterStep();
    // Poses are copied before Deliver, so whatever it calls finds the transforms where the step
    // left them.
    PullPoses();
    m_contacts.Deliver();
    m_volumes.Step();
}

// --- Queries ------------------------------------------------------------------------------------------------

namespace {

// Gathers one hit per collider. Box2D reports fixtures in no set order, so the nearest is found by
// comparing fractions, and the caller sorts the result.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(int layerMask, bool hitTriggers, bool all)
        : m_mask(layerMask), m_hitTriggers(hitTriggers), m_all(all) {}

    // The result steers Box2D: -1 ignores the fixture, 1 goes on at full length, and a fraction
    // cuts the ray there so that nothing farther is reported. In the mask a layer is a bit: layer
    // 2 is bit value 4, which kDefaultRaycastLayers leaves out.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || (fixture->IsSensor() && !m_hitTriggers) ||
            (m_mask & (1 << collider->GetGameObject().Layer())) == 0) {
            return -1.0f;
        }
        // A collider may have several fixtures; they share one entry, which keeps the nearest hit.
        for (Hit& hit : hits) {
            if (hit.collider == collider) {
                if (fraction < hit.fraction) {
                    hit = {collider, point, normal, fraction};
                }
                return m_all ? 1.0f : fraction;
            }
        }
        hits.push_back({collider, point, normal, fraction});
        return m_all ? 1.0f : fraction;
    }

    struct Hit {
        Collider2D* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    std::vector<Hit> hits;

private:
    int m_mask;
    bool m_hitTriggers;
    bool m_all;
};

} // namespace

std::vector<RaycastHit2D> PhysicsService::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask,
                                                  bool all) {
    Sync();
    // A direction shorter than about 0.000001 cannot be normalised reliably. An infinite distance
    // is allowed and cut to kLongestRay below; NaN is tested by itself because it would pass the
    // comparison with 0.
    if (!PhysicsChecks::Finite(origin) || !PhysicsChecks::Finite(direction) ||
        glm::dot(direction, direction) < 1e-12f || std::isnan(distance) || distance <= 0.0f) {
        return {};
    }
    const float length = std::min(distance, kLongestRay);
    direction = glm::normalize(direction);
    const glm::vec2 end = origin + direction * length;
    RayCollector collector(layerMask, m_queriesHitTriggers, all);
    m_world->RayCast(&collector, {origin.x, origin.y}, {end.x, end.y});
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
    // Even a nearest-only query may have gathered several hits, each closer than the one before;
    // after sorting, the first is the answer.
    if (!all && collector.hits.size() > 1) {
        collector.hits.resize(1);
    }
    std::vector<RaycastHit2D> hits;
    hits.reserve(collector.hits.size());
    for (const auto& hit : collector.hits) {
        RaycastHit2D out;
        out.collider = hit.collider;
        out.rigidbody = hit.collider->AttachedRigidbody();
        out.transform = &hit.collider->GetTransform();
        out.point = {hit.point.x, hit.point.y};
        out.normal = {hit.normal.x, hit.normal.y};
        out.fraction = hit.fraction;
        // The fraction is of the cut length: 0.25 on a ray of length 8 is a distance of 2.
        out.distance = hit.fraction * length;
        hits.push_back(out);
    }
    return hits;
}

// --- Debug view ---------------------------------------------------------------------------------------------

void PhysicsService::SetDebugDraw(bool enabled) {
    RenderService* render = RenderService::Current();
    // An overlay number below 0 means none is held, so enabling twice adds just one. Without a
    // render service nothing is recorded, and a later call can still succeed.
    if (enabled && m_debugOverlay < 0 && render != nullptr) {
        // The overlay captures m_alive and not `this`, because the render service may still call
        // it after the physics service is destroyed.
        m_debugOverlay = render->AddOverlay([alive = m_alive](const RenderContext& context) {
            if (*alive != nullptr) {
                (*alive)->DrawDebug(context);
            }
        });
    } else if (!enabled && m_debugOverlay >= 0) {
        if (render != nullptr) {
            render->RemoveOverlay(m_debugOverlay);
        }
        // Forgotten even if the render service is gone, so the view can be enabled again later.
        m_debugOverlay = -1;
    }
}

void PhysicsService::DrawDebug(const RenderContext& context) {
    DrawPhysicsDebug(*m_world, context);
}

PhysicsService& InstallPhysics(Engine& engine) {
    // An engine gets one physics service; installing again returns the one it has.
    if (PhysicsService* existing = engine.GetService<PhysicsService>()) {
        return *existing;
    }
    return engine.AddService(std::make_unique<PhysicsService>());
}

} // namespace sudsy
