#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Bobs its object about the world position it had when it started: y (or, when not Vertical but Horizontal, x)
// = start + floatDistance * sin(floatSpeed * t), t the scaled time since the game started.
class Floating : public Component {
public:
    static void describe(TypeInfo<Floating>& t);

    float floatSpeed = 2.0f;
    float floatDistance = 0.5f;
    bool isFloating = true;
    bool Vertical = true;
    bool Horizontal = false;

    // The world x and y when it started.
    float posX = 0.0f;
    float posY = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace sudsy
