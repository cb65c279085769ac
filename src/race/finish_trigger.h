#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// A 3D trigger box at the finish: a "Player"-tagged 3D box entering it opens `finishMenu`.
class FinishTrigger : public Component {
public:
    static void describe(TypeInfo<FinishTrigger>& t);

    Ref<GameObject> finishMenu;

    void OnTriggerEnter(Collider* other) override;
};

} // namespace sudsy
