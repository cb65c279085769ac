#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace sudsy::tools {

// Entry `index` of a configured array. Arrays are not cross-checked against each other: an entry that is not
// there stops the running step with a line that names the component, the field and the index.
template <class T> T& EntryAt(std::vector<T>& list, int index, const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string(field) + " has " + std::to_string(list.size()) + " entries, no index " +
                                std::to_string(index));
    }
    return list[static_cast<std::size_t>(index)];
}

// The scene's sound facade, or nullptr (the sound is then skipped).
inline SettingsManager* Sounds() {
    return SettingsManager::Instance.get();
}

// The object a tool slides in and out with: its parent, or the tool itself at the root.
inline GameObject* ParentOrSelf(GameObject& tool) {
    Transform* parent = tool.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : &tool;
}

// The slots of one group, and their placed flags.
struct SlotGroup {
    std::vector<Ref<GameObject>>* slots;
    std::vector<bool>* placed;
};

// The opening of a grouped placement: `self` shows, the hand points from the first piece to the first target
// (endObjs, else the first slot of group 0), every piece shows, the targets and slots turn opaque white, and slot
// i of group g is named "i-g" with its placed flag cleared.
void OpenGroups(GameObject& self, GameObject* hand, const std::vector<Ref<GameObject>>& pieces,
                const std::vector<Ref<GameObject>>& endObjs, const std::vector<SlotGroup>& groups);

// The index a tool or item carries as its name ("0", "1", ...); throws, naming the component, when it has none.
int IndexFromName(const GameObject& obj, const char* component);

} // namespace sudsy::tools
