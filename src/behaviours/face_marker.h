#pragma once

#include <string_view>
#include <vector>

#include "core/extension_methods.h"
#include "platform/reflect/config_index.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// Puts a face overlay on the marker of character `n`: the marker's position, then its scale. Nothing happens
// without markers; a marker list too short for `n` stops the step with a line naming `where` ("EyeBlinkControl.myPos").
inline void PlaceOnMarker(GameObject& overlay, const std::vector<Ref<GameObject>>& markers, int n,
                          std::string_view where) {
    if (markers.empty()) {
        return;
    }
    GameObject* marker = ConfigAt(markers, n, where, "character").get();
    ExtensionMethods::SetPosition(&overlay, marker);
    ExtensionMethods::SetScale(&overlay, marker);
}

} // namespace sudsy
