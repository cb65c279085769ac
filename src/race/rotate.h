#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Spins its object about its own z axis by `RotatingSpeed` degrees every frame (so faster at a higher frame rate).
class Rotate : public Component {
public:
    static void describe(TypeInfo<Rotate>& t);
    float RotatingSpeed = 0.0f;
    void Update() override;
};

} // namespace sudsy
