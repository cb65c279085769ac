#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// For the first `count` entries: an open one hides its lock and takes touches, a closed one shows its lock and
// takes none; `onOpen` runs for each open entry. Short arrays throw std::out_of_range (the step ends there).
void ApplyLocks(const std::vector<bool>& open, const std::vector<Ref<GameObject>>& locks,
                const std::vector<Ref<GameObject>>& btns, std::size_t count,
                const std::function<void(std::size_t)>& onOpen = {});

} // namespace sudsy
