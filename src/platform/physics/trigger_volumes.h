#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace sudsy {

class Collider;

// The 3D side of the physics: the enabled 3D boxes, tested against one another after every physics step. A pair
// that begins to overlap, with at least one trigger, calls OnTriggerEnter on both objects' components.
class TriggerVolumes {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Step();
    int Count() const { return static_cast<int>(m_colliders.size()); }

private:
    std::vector<Collider*> m_colliders;
    // Pairs overlapping after the last step, by the two boxes' handle indices.
    std::unordered_set<std::uint64_t> m_overlapping;
};

} // namespace sudsy
