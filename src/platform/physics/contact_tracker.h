#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>
#include <glm/glm.hpp>

#include "platform/physics/physics_types.h"
#include "platform/scene/object.h"

namespace sudsy {

class Collider2D;

// Turns Box2D's contacts into the game's callbacks. During the step it only takes notes: one record per pair of
// colliders (a concave polygon or an edge chain touches with several Box2D contacts at once, the pair enters once
// and leaves once). After the step Deliver() hands out, in the order they happened, the enters and exits, then a
// stay for every pair that was already touching; each call re-checks that both colliders still exist.
class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While set, pairs whose last contact ends are kept for one step: a collider rebuilt in place (its scale
    // changed) that touches again after the step neither leaves nor enters.
    void SetRebuilding(bool rebuilding) { m_rebuilding = rebuilding; }
    // Exits of the kept pairs that did not come back; stays of the pairs still touching.
    void AfterStep();
    void Deliver();
    void Clear();

    int TouchingPairs() const { return static_cast<int>(m_pairs.size()); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        ObjectHandle a;
        ObjectHandle b;
        int contacts = 0;
        bool trigger = false;
        // Kept through a rebuild, see SetRebuilding.
        bool kept = false;
        // Entered in this step: no stay yet.
        bool fresh = true;
        // Seen from a: normal from b towards a, velocity of b relative to a.
        std::vector<ContactPoint2D> points;
        glm::vec2 relativeVelocity{0.0f};
    };
    struct Event {
        Kind kind;
        ObjectHandle a;
        ObjectHandle b;
        bool trigger = false;
        std::vector<ContactPoint2D> points;
        glm::vec2 relativeVelocity{0.0f};
    };

    static std::uint64_t Key(ObjectHandle x, ObjectHandle y);
    void Push(Kind kind, const Pair& pair);
    void DeliverSide(const Event& event, bool sideA);

    std::unordered_map<std::uint64_t, Pair> m_pairs;
    std::vector<Event> m_events;
    bool m_rebuilding = false;
};

} // namespace sudsy
