// Tap-to-place: an item picked up by a tap and carried to the next place pressed, along the drag path.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_order.h"

namespace sudsy {
namespace {

// BeginDrag and EndDrag are left out because Drag stands for them: a trigger bound to any one of
// the three answers yes to Drag.
constexpr std::initializer_list<PointerEventType> kAnyEvent = {
    PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick, PointerEventType::Drag};

bool IsBoundTrigger(Component& component, PointerEventType type) {
    auto* trigger = dynamic_cast<EventTrigger*>(&component);
    return trigger && component.IsActiveAndEnabled() && trigger->HandlesPointer(type);
}

void WarpPointer(glm::vec2 position) {
    if (InputState* input = Input::State()) {
        input->WarpPointer(position);
    }
}

} // namespace

void EventSystem::SetTapToPlace(bool on) {
    if (on == m_tapToPlace) {
        return;
    }
    m_tapToPlace = on;
    if (on) {
        return;
    }
    if (m_carry.running) {
        // On its way: home like a drag let go.
        CancelPress();
    } else {
        // A press in progress (the settings button that switches this) goes on.
        PutBack();
    }
}

// Asking for Drag also accepts a trigger bound only to BeginDrag or EndDrag, since it claims the
// whole drag. A null object gives false, so callers may pass a lookup that found nothing.
bool EventSystem::IsPickable(GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) {
        return false;
    }
    const GroupEffect effect = CanvasGroup::EffectOn(*object);
    if (!effect.interactable || !effect.blocksRaycasts) {
        return false;
    }
    return std::any_of(object->Components().begin(), object->Components().end(),
                       [](const auto& component) { return IsBoundTrigger(*component, PointerEventType::Drag); });
}

bool EventSystem::IsWidget(const Hit& hit) {
    GameObject* handler = FindHandler(hit.graphic ? &hit.graphic->GetGameObject() : nullptr, kAnyEvent);
    if (!handler) {
        return false;
    }
    for (const auto& component : handler->Components()) {
        auto* pointer = dynamic_cast<PointerHandler*>(component.get());
        if (!pointer || !component->IsActiveAndEnabled() || dynamic_cast<EventTrigger*>(component.get())) {
            continue;
        }
        for (const PointerEventType type : kAnyEvent) {
            if (pointer->HandlesPointer(type)) {
                return true;
            }
        }
    }
    return false;
}

bool EventSystem::DrawnAt(glm::vec2 screen) {
    UiOrder::Collect(m_entries);
    const glm::vec2 size(Camera::ScreenSize());
    const glm::vec2 corners[] = {{0.0f, 0.0f}, {size.x, 0.0f}, {0.0f, size.y}, size};
    for (const UiOrder::Entry& entry : m_entries) {
        const RectTransform* rect = entry.graphic->GetGameObject().GetComponent<RectTransform>();
        Canvas* canvas = entry.graphic->GetCanvas();
        const auto* image = dynamic_cast<const Image*>(entry.graphic);
        if (!rect || !canvas || entry.group.alpha <= 0.0f || entry.graphic->color.a <= 0.0f ||
            (image && image->fillAmount <= 0.0f)) {
            continue;
        }
        const CameraView view = canvas->View();
        if (!rect->ContainsScreenPoint(screen, view)) {
            continue;
        }
        // A rectangle is a backdrop when it contains all four screen corners. On a 1920 by 1080
        // screen a panel over the left half holds (0, 0) and (0, 1080) but not (1920, 0), so it
        // counts as a picture.
        const bool backdrop = std::all_of(std::begin(corners), std::end(corners),
                                          [&](glm::vec2 corner) { return rect->ContainsScreenPoint(corner, view); });
        if (!backdrop) {
            return true;
        }
    }
    return false;
}

// Returns true when the press is used up here, by a carry or by putting the item back over empty
// ground, and false when it goes on as an ordinary press. m_putBack is cleared first so that its
// mark lasts for one press.
bool EventSystem::TapPress(glm::vec2 position) {
    m_putBack = nullptr;
    GameObject* picked = m_picked.Item();
    if (!m_tapToPlace || !picked) {
        return false;
    }
    const Hit hit = Raycast(position);
    GameObject* item = FindHandler(hit.graphic ? &hit.graphic->GetGameObject() : nullptr, {PointerEventType::Drag});
    if (item == picked) {
        // Put back; the press goes on, so that the item can still be dragged from here.
        m_putBack = picked;
        PutBack();
        return false;
    }
    if (!hit.graphic && !DrawnAt(position)) {
        PutBack();
        return true;
    }
    if (IsPickable(item) || IsWidget(hit)) {
        PutBack();
        return false;
    }
    StartCarry(position);
    return true;
}

void EventSystem::PickOnRelease(glm::vec2 position) {
    GameObject* item = m_pointer.pointerDrag.get();
    if (!m_tapToPlace || !m_pointer.eligibleForClick || !item || item == m_putBack.get() || !IsPickable(item)) {
        return;
    }
    // The second ray cast makes sure the finger came up over the item it went down on; sliding off
    // it picks nothing.
    const Hit hit = Raycast(position);
    if (FindHandler(hit.graphic ? &hit.graphic->GetGameObject() : nullptr, {PointerEventType::Drag}) == item) {
        m_picked.Pick(*item, m_pointer.pressView);
    }
}

void EventSystem::StartCarry(glm::vec2 to) {
    GameObject* item = m_picked.Item();
    m_picked.Settle();
    const glm::vec2 grip = m_picked.ScreenPosition();
    // The fresh data has no pointerPress and is not eligible for a click, so the carry is set up
    // for drag events alone. pressPosition is the grip, which StepCarry takes as the start of the
    // glide.
    m_pointer = {};
    m_pointer.position = grip;
    m_pointer.pressPosition = grip;
    m_pointer.pointerPressRaycast = item;
    m_pointer.pointerCurrentRaycast = item;
    m_pointer.pointerDrag = item;
    m_pointer.pressView = m_picked.View();
    m_pointer.dragging = true;
    m_pressed = true;
    m_carry = {};
    m_carry.running = true;
    m_carry.finger = to;
    m_carry.warped = grip;
    WarpPointer(grip);
    Execute(item, PointerEventType::BeginDrag, m_pointer);
}

void EventSystem::StepCarry(const InputState& input) {
    // Warping moves the input's own pointer, so a position equal to the last warp means that the
    // finger has not moved. After the release the target stays fixed.
    if (input.PointerReleasedThisFrame() && !m_carry.released) {
        m_carry.released = true;
        m_carry.finger = input.ReleasePosition();
    } else if (!m_carry.released && input.PointerPosition() != m_carry.warped) {
        m_carry.finger = input.PointerPosition();
    }
    m_carry.elapsed += Time::UnscaledDeltaTime();
    const float t = std::min(1.0f, m_carry.elapsed / kTapGlideSeconds);
    // Eases out: after 0.15 of the 0.3 seconds t is 0.5, and the point is 1 - 0.25 = 0.75 of the
    // way.
    glm::vec2 at = glm::mix(m_pointer.pressPosition, m_carry.finger, 1.0f - (1.0f - t) * (1.0f - t));
    if (t >= 1.0f && !m_carry.released) {
        // Held: small circles through the finger's point, so that a tool rubs there.
        m_carry.held = true;
        const float radius = kTapRubRadius * static_cast<float>(Camera::ScreenSize().y) / Canvas::kReferenceHeight;
        const float turn = glm::two_pi<float>() * kTapRubTurns * std::max(0.0f, m_carry.elapsed - kTapGlideSeconds);
        // Subtracting 1 from the cosine starts the circle on the finger's point, so the item does
        // not jump when the glide ends. A quarter second later, at two turns per second, the
        // offset is two radii to the left.
        at = m_carry.finger + radius * glm::vec2(std::cos(turn) - 1.0f, std::sin(turn));
    }
    m_carry.warped = at;
    WarpPointer(at);
    Move(at);
    // A finger let go early still waits for the glide to arrive. On the closing step the circle is
    // skipped, so `at` is the release position.
    if (t < 1.0f || !m_carry.released) {
        return;
    }
    // Copied before the reset clears it. The reset comes before Release so that the drop's
    // handlers run with no carry marked as running.
    const bool held = m_carry.held;
    m_carry = {};
    Release(at);
    // A tool held at its place stays in hand for the next place; anything else is put down by its drop.
    if (held && IsPickable(m_picked.Item())) {
        m_picked.Lift();
    } else {
        PutBack();
    }
}

// Drops only the selection: m_pointer, m_pressed and m_carry keep their values, so a press in
// progress can go on.
void EventSystem::PutBack() {
    m_picked.Clear();
}

} // namespace sudsy
