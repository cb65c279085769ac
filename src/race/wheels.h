#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// On a bike's wheel: whether it touches a collider whose object is tagged "Ground". The one that started last is
// `Instance`, the one the bike asks.
class Wheels : public Component {
public:
    static void describe(TypeInfo<Wheels>& t);

    static Ref<Wheels> Instance;
    bool canJump = false;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
};

} // namespace sudsy
