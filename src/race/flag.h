#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The finish flag: small and furled until the bike ("Player") reaches it, then it grows, unfurls (its children
// show), plays its own sound and stops the music on the object named like the main camera.
class flag : public Component {
public:
    static void describe(TypeInfo<flag>& t);

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace sudsy
