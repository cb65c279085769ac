#pragma once

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;
class GameObject;

// What the canvas groups of an object and its ancestors do to it.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Opacity and touch of an object and everything under it. Nested groups multiply their alphas and and their flags,
// up to (and including) the first group that ignores its parent groups. Disabled groups do nothing.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // False: the widgets under it ignore the pointer (they still block ray casts unless blocksRaycasts is false).
    bool interactable = true;
    // False: graphics under it are not hit by the pointer; the pointer goes through to what lies below.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void describe(TypeInfo<CanvasGroup>& t);

    // The combined effect of the enabled groups on `object` and its ancestors.
    static GroupEffect EffectOn(const GameObject& object);
    // The effect on `object` given the effect on its parent: its own enabled groups folded in (a group that ignores
    // its parents starts afresh). For walks down the hierarchy.
    static GroupEffect Combine(const GameObject& object, const GroupEffect& parents);
};

} // namespace sudsy
