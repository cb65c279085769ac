/*
 * Reports the moment two listed boxes start to overlap in world space. Add and Remove keep a list
 * in which a collider's m_slot is its index, or -1 when it is not listed. Step gathers the bounds,
 * tests the pairs, replaces the remembered overlap set and then runs the callbacks, so a callback
 * that adds or removes colliders does not disturb the loops over the list.
 */
#include "platform/physics/trigger_volumes.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

// Puts the smaller index in the high half, so the order of the arguments does not matter: indices
// 7 and 3 give (3 << 32) | 7 either way.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    std::uint32_t x = a.Handle().index;
    std::uint32_t y = b.Handle().index;
    if (x > y) {
        std::swap(x, y);
    }
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// The comparisons are strict, so boxes that merely share a face do not overlap: max.x 1 against
// min.x 1 fails.
bool Overlap(const Collider::Bounds& a, const Collider::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
           b.min.z < a.max.z;
}

} // namespace

void TriggerVolumes::Add(Collider& collider) {
    if (collider.m_slot < 0) {
        collider.m_slot = static_cast<int>(m_colliders.size());
        m_colliders.push_back(&collider);
    }
}

void TriggerVolumes::Remove(Collider& collider) {
    if (collider.m_slot < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(collider.m_slot);
    // The last collider fills the gap and takes over the slot. When the removed one is itself
    // last, this writes its slot back, so the -1 has to come afterwards.
    m_colliders[slot] = m_colliders.back();
    m_colliders[slot]->m_slot = static_cast<int>(slot);
    m_colliders.pop_back();
    collider.m_slot = -1;
    // Its pairs end with it: a box enabled again enters again.
    for (Collider* other : m_colliders) {
        m_overlapping.erase(PairKey(collider, *other));
    }
}

void TriggerVolumes::Step() {
    struct Entry {
        Collider* collider;
        Collider::Bounds bounds;
    };
    std::vector<Entry> boxes;
    boxes.reserve(m_colliders.size());
    for (Collider* collider : m_colliders) {
        Collider::Bounds bounds;
        // A collider without bounds sits out this step. Its pairs drop out of the new set and
        // count as entering once it has bounds again.
        if (collider->WorldBounds(bounds)) {
            boxes.push_back({collider, bounds});
        }
    }
    struct Enter {
        ObjectHandle a;
        ObjectHandle b;
    };
    std::vector<Enter> enters;
    std::unordered_set<std::uint64_t> now;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Entry& a = boxes[i];
            const Entry& b = boxes[j];
            if ((!a.collider->IsTrigger() && !b.collider->IsTrigger()) || !Overlap(a.bounds, b.bounds)) {
                continue;
            }
            const std::uint64_t key = PairKey(*a.collider, *b.collider);
            now.insert(key);
            if (!m_overlapping.count(key)) {
                enters.push_back({a.collider->Handle(), b.collider->Handle()});
            }
        }
    }
    // Replaced before the callbacks, so that pairs erased by a Remove inside a callback stay
    // erased.
    m_overlapping = std::move(now);
    for (const Enter& enter : enters) {
        for (int side = 0; side < 2; ++side) {
            const ObjectHandle self = side == 0 ? enter.a : enter.b;
            const ObjectHandle other = side == 0 ? enter.b : enter.a;
            auto alive = [self, other] {
                return Object::Resolve(self) != nullptr && Object::Resolve(other) != nullptr;
            };
            // Resolved afresh for either side, because the callbacks of the first side may have
            // destroyed one of the two colliders.
            auto* collider = dynamic_cast<Collider*>(Object::Resolve(self));
            if (collider == nullptr || !alive()) {
                continue;
            }
            DispatchContact(collider->GetGameObject().Handle(), "OnTriggerEnter", alive, [other](Component& c) {
                c.OnTriggerEnter(dynamic_cast<Collider*>(Object::Resolve(other)));
            });
        }
    }
}

} // namespace sudsy
