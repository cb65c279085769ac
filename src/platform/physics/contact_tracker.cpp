/*
 * Collects Box2D's begin and end calls into one counted record per pair of colliders, and queues
 * events that are handed out later. BeginContact and EndContact run inside Box2D and call no game
 * code. AfterStep then adds the stays and the late exits, so it must run after the step and before
 * Deliver. Deliver tells both sides of each event, finding the colliders again by handle.
 */
#include "platform/physics/contact_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {} // namespace

std::uint64_t ContactTracker::Key(ObjectHandle x, ObjectHandle y) {
    // The first index fills the high half and the second the low half, so (3, 7) and (7, 3) give
    // different keys. Callers must pass the lower index first.
    return (static_cast<std::uint64_t>(x.index) << 32) | y.index;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* first = ColliderOf(contact->GetFixtureA());
    Collider2D* second = ColliderOf(contact->GetFixtureB());
    if (first == nullptr || second == nullptr || first == second) {
        return;
    }
    // The pair is kept in handle order, so both of its Box2D contacts find the one record.
    const bool swapped = first->Handle().index > second->Handle().index;
    b2Fixture* fixtureA = swapped ? contact->GetFixtureB() : contact->GetFixtureA();
    b2Fixture* fixtureB = swapped ? contact->GetFixtureA() : contact->GetFixtureB();
    Collider2D* a = swapped ? second : first;
    Collider2D* b = swapped ? first : second;
    Pair& pair = m_pairs[Key(a->Handle(), b->Handle())];
    pair.a = a->Handle();
    pair.b = b->Handle();
    // Only the first contact describes the pair. When a chain touches with two segments, the first
    // sees 0 and goes on, the second sees 1 and returns with the count at 2.
    if (pair.contacts++ > 0) {
        return;
    }
    pair.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    pair.fresh = true;
    pair.points.clear();
    if (!pair.trigger) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        // Box2D's normal points from its fixture A to B; seen from a it points from b to a.
        const glm::vec2 normal = FromB2(world.normal) * (swapped ? 1.0f : -1.0f);
        // Only the first pointCount entries of the world points are filled in.
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            pair.points.push_back({FromB2(world.points[i]), normal});
        }
    }
    // Read at first touch, before Box2D answers this contact, so it is the speed of impact. Later
    // stays and the exit repeat this velocity and these points until the pair begins anew.
    pair.relativeVelocity =
        FromB2(fixtureB->GetBody()->GetLinearVelocity()) - FromB2(fixtureA->GetBody()->GetLinearVelocity());
    if (pair.kept) {
        // Rebuilt and touching again: nothing happened as far as the game can tell.
        pair.kept = false;
        // Not fresh, so AfterStep reports a stay in this step and the game sees no gap.
        pair.fresh = false;
        return;
    }
    Push(Kind::Enter, pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* first = ColliderOf(contact->GetFixtureA());
    Collider2D* second = ColliderOf(contact->GetFixtureB());
    if (first == nullptr || second == nullptr || first == second) {
        return;
    }
    ObjectHandle a = first->Handle();
    ObjectHandle b = second->Handle();
    // The same order as in BeginContact, or the key would miss the record.
    if (a.index > b.index) {
        std::swap(a, b);
    }
    auto it = m_pairs.find(Key(a, b));
    // An end without a record, as after Clear, is ignored. Otherwise the count drops, and the pair
    // lives on until it reaches 0.
    if (it == m_pairs.end() || --it->second.contacts > 0) {
        return;
    }
    if (m_rebuilding) {
        // The record stays with a count of 0: a new touch clears the mark, and AfterStep turns a
        // mark still set into an exit.
        it->second.kept = true;
        return;
    }
    // Push copies the pair, so the record can be erased right after it.
    Push(Kind::Exit, it->second);
    m_pairs.erase(it);
}

void ContactTracker::AfterStep() {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& pair = it->second;
        if (pair.kept) {
            Push(Kind::Exit, pair);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = m_pairs.erase(it);
            continue;
        }
        if (!pair.fresh) {
            Push(Kind::Stay, pair);
        }
        // From the next step on the pair gets stays.
        pair.fresh = false;
        ++it;
    }
}

void ContactTracker::Push(Kind kind, const Pair& pair) {
    m_events.push_back({kind, pair.a, pair.b, pair.trigger, pair.points, pair.relativeVelocity});
}

void ContactTracker::Clear() {
    m_pairs.clear();
    m_events.clear();
}

void ContactTracker::Deliver() {
    // Callbacks may end contacts (a disabled collider leaves at once): those events wait for the next delivery.
    std::vector<Event> events;
    // The loop runs over a list of its own, because a callback that ends a contact pushes into
    // m_events, and a growing vector would invalidate the event being read.
    events.swap(m_events);
    for (const Event& event : events) {
        DeliverSide(event, true);
        DeliverSide(event, false);
    }
}

void ContactTracker::DeliverSide(const Event& event, bool sideA) {
    const ObjectHandle selfHandle = sideA ? event.a : event.b;
    const ObjectHandle otherHandle = sideA ? event.b : event.a;
    // Every callback of the step is told while both colliders exist and neither object is being destroyed: a
    // coin that switches its collider off when the bike touches it still lets the bike count it in that step.
    auto stillValid = [selfHandle, otherHandle] {
        auto* self = dynamic_cast<Collider2D*>(Object::Resolve(selfHandle));
        auto* other = dynamic_cast<Collider2D*>(Object::Resolve(otherHandle));
        return self != nullptr && other != nullptr && !self->GetGameObject().IsDestroying() &&
               !other->GetGameObject().IsDestroying();
    };
    // The code below dereferences both colliders, and an earlier callback of this delivery may
    // have destroyed one.
    if (!stillValid()) {
        return;
    }
    auto* self = dynamic_cast<Collider2D*>(Object::Resolve(selfHandle));
    auto* other = dynamic_cast<Collider2D*>(Object::Resolve(otherHandle));
    Collision2D collision;
    if (!event.trigger) {
        collision.collider = self;
        collision.otherCollider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.gameObject = &other->GetGameObject();
        // Each side gets the other's velocity minus its own: with a at 1 and b at 3 along x, a is
        // told 2 and b is told -2. The normals are turned round for b in the same way.
        collision.relativeVelocity = event.relativeVelocity * (sideA ? 1.0f : -1.0f);
        collision.contacts = event.points;
        if (!sideA) {
            for (ContactPoint2D& point : collision.contacts) {
                point.normal = -point.normal;
            }
        }
    }
    const Kind kind = event.kind;
    const bool trigger = event.trigger;
    const char* step = trigger ? (kind == Kind::Enter  ? "OnTriggerEnter2D"
                                  : kind == Kind::Stay ? "OnTriggerStay2D"
                                                       : "OnTriggerExit2D")
                               : (kind == Kind::Enter  ? "OnCollisionEnter2D"
                                  : kind == Kind::Stay ? "OnCollisionStay2D"
                                                       : "OnCollisionExit2D");
    auto call = [&](Component& component) {
        // Looked up for each component, since the one before it may have changed the scene.
        auto* otherNow = dynamic_cast<Collider2D*>(Object::Resolve(otherHandle));
        if (trigger) {
            if (kind == Kind::Enter) {
                component.OnTriggerEnter2D(otherNow);
            } else if (kind == Kind::Stay) {
                component.OnTriggerStay2D(otherNow);
            } else {
                component.OnTriggerExit2D(otherNow);
            }
        } else if (kind == Kind::Enter) {
            component.OnCollisionEnter2D(collision);
        } else if (kind == Kind::Stay) {
            component.OnCollisionStay2D(collision);
        } else {
            component.OnCollisionExit2D(collision);
        }
    };
    // The collider's own object, then its body's object when that is another one.
    const ObjectHandle ownObject = self->GetGameObject().Handle();
    Rigidbody2D* body = self->AttachedRigidbody();
    // Both handles are taken before the first dispatch, as its callbacks may destroy the collider
    // or its body.
    const ObjectHandle bodyObject = body != nullptr ? body->GetGameObject().Handle() : ObjectHandle{};
    DispatchContact(ownObject, step, stillValid, call);
    // A collider on its body's own object is told once; one on a child object tells the child's
    // components first, then the body's.
    if (bodyObject.index != 0 && !(bodyObject == ownObject)) {
        DispatchContact(bodyObject, step, stillValid, call);
    }
}

} // namespace sudsy
