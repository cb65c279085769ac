/*
 * Flies a touched coin to the on-screen counter. The contact only sets a flag, and the frame
 * update then does the moving and the removal, aiming at the counter's current position each time.
 */
#include "race/coins.h"

#include "platform/physics/circle_collider2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace sudsy {

void Coins::describe(TypeInfo<Coins>& t) {
    t.field("isMove", &Coins::isMove, false);
}

void Coins::Start() {
    m_totalCoins = GameObject::Find("TotalCoins");
}

void Coins::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || !other->CompareTag("Player")) {
        return;
    }
    isMove = true;
    if (auto* circle = GetGameObject().GetComponent<CircleCollider2D>()) {
        // With the circle off, the coin cannot be touched through it again during the flight.
        circle->SetEnabled(false);
    }
}

void Coins::Update() {
    if (!isMove || !m_totalCoins) {
        return;
    }
    const glm::vec3 target = m_totalCoins->GetTransform().Position();
    const glm::vec3 at = GetTransform().Position();
    const glm::vec3 d = target - at;
    const float step = 80.0f * Time::DeltaTime();
    const float length = glm::length(d);
    // The last step lands exactly on the target instead of overshooting: a 0.02 s frame allows 1.6
    // units, so a coin 1.2 away is put on it. The zero test keeps the division from a zero length.
    GetTransform().SetPosition(length <= step || length == 0.0f ? target : at + d / length * step);
    // Height alone decides the arrival: with the counter at y 10, the coin goes as soon as its y
    // is 9 or more.
    if (GetTransform().Position().y >= target.y - 1.0f) {
        GetGameObject().GetWorld().Destroy(GetGameObject());
    }
}

} // namespace sudsy
