#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The splash: loads the home scene "menu" `delay` seconds (scaled) after it starts.
class LoadControl : public Component {
public:
    static void describe(TypeInfo<LoadControl>& t);

    float delay = 0.0f;

    void Start() override;
    // Loads "menu" at the end of this frame.
    void loadHome();
};

} // namespace sudsy
