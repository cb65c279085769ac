#include "flow/card_locks.h"

#include "core/extension_methods.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void ApplyLocks(const std::vector<bool>& open, const std::vector<Ref<GameObject>>& locks,
                const std::vector<Ref<GameObject>>& btns, std::size_t count,
                const std::function<void(std::size_t)>& onOpen) {
    for (std::size_t i = 0; i < count; ++i) {
        const bool isOpen = open.at(i);
        locks.at(i)->SetActive(!isOpen);
        ExtensionMethods::EnableDrag(btns.at(i).get(), isOpen);
        if (isOpen && onOpen) {
            onOpen(i);
        }
    }
}

} // namespace sudsy
