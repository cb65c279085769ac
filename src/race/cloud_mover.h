#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Drifts its object along its own x axis at one unit a second.
class CloudMover : public Component {
public:
    static void describe(TypeInfo<CloudMover>& t);
    void Update() override;
};

} // namespace sudsy
