/*
 * Gives each object a slot in one global table while it lives, so a handle can be checked later
 * without touching the object. Constructors take a slot, the destructor clears it and raises its
 * generation, and Resolve compares generations.
 */
#include "platform/scene/object.h"

#include <vector>

namespace sudsy {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Game thread only. Never freed, so handles stay safe to resolve during static destruction.
struct SlotTable {
    // The one slot made here is the reserved index 0.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeList;
    std::uint32_t live = 0;
};

SlotTable& Table() {
    static SlotTable* table = new SlotTable();
    return *table;
}

ObjectHandle Acquire(Object* object) {
    SlotTable& table = Table();
    std::uint32_t index;
    if (!table.freeList.empty()) {
        index = table.freeList.back();
        table.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = object;
    ++table.live;
    return {index, table.slots[index].generation};
}

} // namespace

Object::Object() : m_handle(Acquire(this)) {}

Object::Object(const Object&) : m_handle(Acquire(this)) {}

// If {3, 1} is destroyed, slot 3 moves to generation 2 and the next object is {3, 2}; the old
// handle then no longer matches.
Object::~Object() {
    SlotTable& table = Table();
    Slot& slot = table.slots[m_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    table.freeList.push_back(m_handle.index);
    --table.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    SlotTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount() { return Table().live; }

} // namespace sudsy
