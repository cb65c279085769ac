#pragma once

#include <vector>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// Sound and next-step calls for animation events bound in scene data.
class ObjAnimControl : public Component {
public:
    static void describe(TypeInfo<ObjAnimControl>& t);

    // Only the first entry is fired.
    std::vector<Event> NextStep;

    // Sound n once, through the scene's sound facade.
    void PlaySound(int n);
    // Fires NextStep[0]; an empty list stops the call.
    void GotoNextStep();
};

} // namespace sudsy
