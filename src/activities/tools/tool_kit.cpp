/*
 * Prepares a grouped placement for play and reads an index back out of an object's name.
 * OpenGroups writes both to the scene objects and, through the SlotGroup pointers, to the caller's
 * placed flags.
 */
#include "activities/tools/tool_kit.h"

#include "core/extension_methods.h"

namespace sudsy::tools {

void OpenGroups(GameObject& self, GameObject* hand, const std::vector<Ref<GameObject>>& pieces,
                const std::vector<Ref<GameObject>>& endObjs, const std::vector<SlotGroup>& groups) {
    constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    self.SetActive(true);
    ExtensionMethods::VisibleObj(&self, true);
    // endObjs takes precedence over the groups. Only group 0 is considered after that, so when it
    // is empty the hand is not animated, even if group 1 has slots.
    const std::vector<Ref<GameObject>>* first = !endObjs.empty() ? &endObjs
                                                : groups.empty() ? nullptr
                                                                 : groups[0].slots;
    if (first && !first->empty() && !pieces.empty()) {
        ExtensionMethods::arrowhandAnim(hand, pieces.front().get(), first->front().get(), 1.0f);
    }
    for (const auto& piece : pieces) {
        if (GameObject* obj = piece.get()) {
            ExtensionMethods::VisibleObj(obj, true);
            obj->SetActive(true);
        }
    }
    for (const auto& target : endObjs) {
        ExtensionMethods::SetColor(target.get(), kWhite);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<Ref<GameObject>>& slots = *groups[g].slots;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (GameObject* slot = slots[i].get()) {
                // The slot index comes first, then the group: slot 2 of group 1 becomes "2-1".
                slot->SetName(std::to_string(i) + "-" + std::to_string(g));
                ExtensionMethods::SetColor(slot, kWhite);
            }
        }
        // An empty slot reference gets a flag too, so flag i belongs to slot i.
        groups[g].placed->assign(slots.size(), false);
    }
}

int IndexFromName(const GameObject& obj, const char* component) {
    // Checked before std::stoi so that a badly named object is reported with its component and
    // path.
    if (!ExtensionMethods::NameCheck(&obj)) {
        throw std::invalid_argument(std::string(component) + ": '" + obj.Path() + "' is not named by an index");
    }
    return std::stoi(obj.Name());
}

} // namespace sudsy::tools
