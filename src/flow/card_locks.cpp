/*
 * Walks the cards in order and derives the lock, the touch state and the optional callback of each
 * from its one open flag.
 */
#include "flow/card_locks.h"

#include "core/extension_methods.h"
#include "platform/reflect/config_index.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void ApplyLocks(std::string_view owner, const std::vector<bool>& open, const std::vector<Ref<GameObject>>& locks,
                const std::vector<Ref<GameObject>>& btns, std::size_t count,
                const std::function<void(std::size_t)>& onOpen) {
    const std::string where = std::string(owner) + ".locks";
    // Nothing is rolled back when an array is short: with a count of 4, four flags and three
    // locks, cards 0 to 2 are fully set before card 3 stops the step.
    for (std::size_t i = 0; i < count; ++i) {
        const auto card = static_cast<long long>(i);
        const bool isOpen = ConfigAt(open, card, where, "card", "the level string");
        ConfigAt(locks, card, where, "card")->SetActive(!isOpen);
        ExtensionMethods::EnableDrag(ConfigAt(btns, card, where, "card", "btns").get(), isOpen);
        // The callback is empty by default, and calling an empty std::function would throw.
        if (isOpen && onOpen) {
            onOpen(i);
        }
    }
}

} // namespace sudsy
