#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// For the first `count` entries: an open one hides its lock and takes touches, a closed one shows its lock and
// takes none; `onOpen` runs for each open entry. A short array stops the step with a line naming `owner` (the
// component's type), the array and the card.
void ApplyLocks(std::string_view owner, const std::vector<bool>& open, const std::vector<Ref<GameObject>>& locks,
                const std::vector<Ref<GameObject>>& btns, std::size_t count,
                const std::function<void(std::size_t)>& onOpen = {});

} // namespace sudsy
