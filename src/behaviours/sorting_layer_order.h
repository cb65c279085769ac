#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Puts its object's particle system on the sorting layer "Particle" when it starts.
class SortingLayerOrder : public Component {
public:
    void Start() override;
};

} // namespace sudsy
