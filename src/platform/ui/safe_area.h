#pragma once

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;

// Stretches its object's RectTransform over the part of the screen that no notch or rounded corner hides: put it
// on a child of a root canvas and anchor corner buttons to its corners. It follows the render service's safe
// insets (the whole canvas without them) every frame.
class SafeArea : public Component {
public:
    static void describe(TypeInfo<SafeArea>& t);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Sets the anchors to the safe part of the screen, normalised; size and anchored position to zero.
    void Apply();
};

} // namespace sudsy
