#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// On a race coin: once the bike ("Player") touches it, its circle collider goes off and it flies to the on-screen
// counter "TotalCoins" at up to 80 units a second, and is gone when it gets there.
class Coins : public Component {
public:
    static void describe(TypeInfo<Coins>& t);

    bool isMove = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Ref<GameObject> m_totalCoins;
};

} // namespace sudsy
