#pragma once

#include <unordered_map>
#include <unordered_set>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// On the bike: what its trigger contacts with the track mean, by the other object's tag: "coin" flies the coin to
// the counter and counts it (once, however many of the bike's colliders touch it), "flag" finishes the race,
// "DeadHurdle" is a crash, "signal" switches the post's look and stores it as the checkpoint. The bike reacts when
// the first of its colliders meets an object and not again until all of them have left it: running into one hurdle
// costs one life, not one per collider of the bike.
class BikeCollider : public Component {
public:
    static void describe(TypeInfo<BikeCollider>& t);

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    Ref<GameObject> m_totalCoins;
    std::unordered_set<std::uint64_t> m_counted;
    // How many of the bike's colliders touch each object.
    std::unordered_map<std::uint64_t, int> m_touching;
};

} // namespace sudsy
