#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A fixed-rhythm blink: the closed-eyes object shows for 0.4 s in every 2.4 s, for as long as the component runs.
class EyeClose : public Component {
public:
    static void describe(TypeInfo<EyeClose>& t);

    Ref<GameObject> closeEye;

    void Start() override;

    // The routine started by this name: 2 s open, 0.4 s shut, then itself again by name.
    Routine CloseEye();

    static constexpr float kOpenSeconds = 2.0f;
    static constexpr float kShutSeconds = 0.4f;
};

} // namespace sudsy
