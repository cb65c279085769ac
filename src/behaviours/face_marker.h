#pragma once

#include <vector>

#include "core/extension_methods.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// Puts a face overlay on the marker of character `n`: the marker's position, then its scale. Nothing happens
// without markers; a marker list too short for `n` throws std::out_of_range.
inline void PlaceOnMarker(GameObject& overlay, const std::vector<Ref<GameObject>>& markers, int n) {
    if (markers.empty()) {
        return;
    }
    GameObject* marker = markers.at(static_cast<std::size_t>(n)).get();
    ExtensionMethods::SetPosition(&overlay, marker);
    ExtensionMethods::SetScale(&overlay, marker);
}

} // namespace sudsy
