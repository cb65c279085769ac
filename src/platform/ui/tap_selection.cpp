/*
 * Animates a picked item's scale and rotation while keeping the originals aside to put back. Pick
 * and Lift start the look, Animate advances it by elapsed time, and Settle or Clear ends it.
 */
#include "platform/ui/tap_selection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace sudsy {
namespace {

constexpr float kLiftSeconds = 0.12f;
constexpr float kBreathsPerSecond = 1.6f;
constexpr float kRocksPerSecond = 1.2f;

} // namespace

void TapSelection::Pick(GameObject& item, const CameraView& view) {
    // Restores the earlier item before its reference is replaced; picking the same item again
    // would otherwise save nothing new.
    Clear();
    m_item = &item;
    m_view = view;
    Lift();
}

glm::vec2 TapSelection::ScreenPosition() const {
    GameObject* item = Item();
    return item ? glm::vec2(m_view.WorldToScreen(item->GetTransform().Position())) : glm::vec2(0.0f);
}

void TapSelection::Settle() {
    GameObject* item = Item();
    if (item && m_lifted) {
        item->GetTransform().SetLocalScale(m_scale);
        item->GetTransform().SetLocalEulerAngles(m_euler);
    }
    m_lifted = false;
}

void TapSelection::Lift() {
    GameObject* item = Item();
    // A second lift would save the animated scale as the item's own.
    if (!item || m_lifted) {
        return;
    }
    m_scale = item->GetTransform().LocalScale();
    m_euler = item->GetTransform().LocalEulerAngles();
    m_time = 0.0f;
    m_lifted = true;
    Animate(0.0f);
}

void TapSelection::Clear() {
    Settle();
    m_item = nullptr;
}

void TapSelection::Animate(float seconds) {
    GameObject* item = Item();
    if (!item || !m_lifted) {
        return;
    }
    m_time += seconds;
    // Halfway, at 0.06 s, this adds 0.06; from 0.12 s on it stays at 0.12, and breathing moves the
    // scale between 1.09 and 1.15.
    const float lift = kLift * std::min(1.0f, m_time / kLiftSeconds);
    const float grow = 1.0f + lift + kBreath * std::sin(glm::two_pi<float>() * kBreathsPerSecond * m_time);
    item->GetTransform().SetLocalScale(m_scale * grow);
    const float rock = kRockDegrees * std::sin(glm::two_pi<float>() * kRocksPerSecond * m_time);
    item->GetTransform().SetLocalEulerAngles(m_euler + glm::vec3(0.0f, 0.0f, rock));
}

} // namespace sudsy
