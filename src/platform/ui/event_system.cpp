/*
 * Turns the pointer state of a frame into events on UI objects. DispatchPointer runs Press, Move
 * and Release in that order, and a press and release within one frame pass through all three.
 * Press records in m_pointer which objects take the press and the drag, and the later steps read
 * them from there. Execute delivers the events, handing m_pointer itself to the handlers, so the
 * objects are fetched from it again after a call.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Any of these makes a graphic a touch target.
constexpr std::initializer_list<PointerEventType> kTouchEvents = {
    PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick,
    PointerEventType::BeginDrag};

const char* StepName(PointerEventType type) {
    switch (type) {
    case PointerEventType::PointerDown:
        return "PointerDown";
    case PointerEventType::PointerUp:
        return "PointerUp";
    case PointerEventType::PointerClick:
        return "PointerClick";
    case PointerEventType::InitializePotentialDrag:
        return "InitializePotentialDrag";
    case PointerEventType::BeginDrag:
        return "BeginDrag";
    case PointerEventType::Drag:
        return "Drag";
    case PointerEventType::EndDrag:
        return "EndDrag";
    }
    return "Pointer";
}

// FindHandler and Execute both decide through this, so an object that is found has a component
// that Execute would call, unless something changes in between.
PointerHandler* HandlerOf(Component& component, PointerEventType type) {
    if (!component.IsActiveAndEnabled()) {
        return nullptr;
    }
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    return handler && handler->HandlesPointer(type) ? handler : nullptr;
}

GameObject* ObjectOf(const EventSystem::Hit& hit) {
    return hit.graphic ? &hit.graphic->GetGameObject() : nullptr;
}

} // namespace

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<EventSystem>() : nullptr;
}

float EventSystem::DragThresholdPixels() const {
    // The threshold is given for a screen 1080 pixels high and grows with the height: on one 2160
    // high it is twice as many pixels.
    return kDragThreshold * static_cast<float>(Camera::ScreenSize().y) / Canvas::kReferenceHeight;
}

float EventSystem::MinTouchPixels() {
    const glm::vec2 screen(Camera::ScreenSize());
    // The shorter side counts as 360 dp whatever the orientation, so at 1080 pixels one dp is 3
    // pixels.
    return kMinTouchDp * std::min(screen.x, screen.y) / 360.0f;
}

EventSystem::Hit EventSystem::Raycast(glm::vec2 screen) {
    UiOrder::Collect(m_entries);
    const float minTouch = MinTouchPixels();
    // Finding a graphic's canvas and that canvas's camera costs a walk up the tree and a scene search: do it once
    // per parent (siblings share their canvas) and keep the view.
    m_views.clear();
    Hit nearby{nullptr, Camera::MainView()};
    // Walks from the last entry to the first, so of two graphics under the pointer the later entry
    // wins.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycastTarget || !it->group.blocksRaycasts) {
            continue;
        }
        const RectTransform* rect = graphic->GetGameObject().GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        auto [cached, added] = m_views.try_emplace(graphic->GetTransform().Parent());
        // A missing canvas is cached too, so the siblings are skipped without another search.
        if (added) {
            cached->second.canvas = graphic->GetCanvas();
            cached->second.view = cached->second.canvas ? cached->second.canvas->View() : CameraView{};
        }
        const CachedView& view = cached->second;
        if (!view.canvas) {
            continue;
        }
        if (rect->ContainsScreenPoint(screen, view.view)) {
            // A target under the finger beats a neighbour's margin above it; a picture that only blocks does not.
            if (nearby.graphic && FindHandler(&graphic->GetGameObject(), kTouchEvents) == nullptr) {
                return nearby;
            }
            return {graphic, view.view};
        }
        // A near miss is only remembered, because a graphic later in the walk may contain the
        // point itself. The first one found is kept. The handler search climbs the tree, so it
        // comes last, after the cheaper tests.
        if (!nearby.graphic && graphic->fingerSized && rect->ContainsScreenPoint(screen, view.view, minTouch) &&
            FindHandler(&graphic->GetGameObject(), kTouchEvents) != nullptr) {
            nearby = {graphic, view.view};
        }
    }
    return nearby.graphic ? nearby : Hit{nullptr, Camera::MainView()};
}

// Returns the nearest object, `start` included, with a component that handles at least one of the
// types. Canvas groups are not asked: a widget that is not interactable is still found, and
// Execute then drops the event instead of passing it to a parent.
GameObject* EventSystem::FindHandler(GameObject* start, std::initializer_list<PointerEventType> types) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        for (const auto& component : object.Components()) {
            for (const PointerEventType type : types) {
                if (HandlerOf(*component, type)) {
                    return &object;
                }
            }
        }
    }
    return nullptr;
}

bool EventSystem::Execute(GameObject* object, PointerEventType type, PointerEventData& data) {
    // Callers pass what their references yield, so null is an ordinary case here and counts as not
    // handled.
    if (!object || !object->ActiveInHierarchy() || !CanvasGroup::EffectOn(*object).interactable) {
        return false;
    }
    // Handlers may add or remove components: take the list first and re-check each one before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components()) {
        if (HandlerOf(*component, type)) {
            targets.emplace_back(component.get());
        }
    }
    bool called = false;
    for (const auto& target : targets) {
        Component* component = target.get();
        PointerHandler* handler = component ? HandlerOf(*component, type) : nullptr;
        if (!handler) {
            continue;
        }
        called = true;
        World::Guard(*component, StepName(type), [&] { handler->OnPointer(type, data); });
    }
    return called;
}

void EventSystem::DispatchPointer() {
    const InputState* input = Input::State();
    if (!input) {
        return;
    }
    if (m_carry.running) {
        StepCarry(*input);
        return;
    }
    // Comes before Animate, so an item that can no longer be picked is put back without another
    // step.
    if (GameObject* picked = m_picked.Item(); picked && !IsPickable(picked)) {
        PutBack();
    }
    m_picked.Animate(Time::UnscaledDeltaTime());
    if (input->PointerPressedThisFrame() && !TapPress(input->PressPosition())) {
        Press(input->PressPosition());
    }
    // Asked again because handling the press may have started a carry, which then takes its first
    // step in this frame.
    if (m_carry.running) {
        StepCarry(*input);
        return;
    }
    if (!m_pressed) {
        return;
    }
    const bool released = input->PointerReleasedThisFrame();
    // The last movement is handled before the release, so a quick swipe can still pass the drag
    // threshold and lose its click.
    Move(released ? input->ReleasePosition() : input->PointerPosition());
    if (released) {
        Release(input->ReleasePosition());
    }
}

void EventSystem::SceneUnloaded() {
    // Forgets everything without sending events, unlike CancelPress, which finishes the press with
    // PointerUp and EndDrag.
    m_pointer = {};
    m_pressed = false;
    m_selected = nullptr;
    m_carry = {};
    m_picked = {};
}

void EventSystem::CancelPress() {
    // An item being carried to its place was dragged from where it lay: it goes back there like any drag.
    m_carry = {};
    if (m_pressed) {
        // Cleared before Release, which would otherwise click if the press position still hits the
        // same object.
        m_pointer.eligibleForClick = false;
        if (m_pointer.dragging) {
            // Drag handlers read the pointer too: it goes back with the object.
            if (InputState* input = Input::State()) {
                input->WarpPointer(m_pointer.pressPosition);
            }
            Move(m_pointer.pressPosition);
        }
        Release(m_pointer.pressPosition);
    }
    // Last, because Release itself ends in PickOnRelease.
    PutBack();
}

void EventSystem::Press(glm::vec2 position) {
    const Hit hit = Raycast(position);
    m_pointer = {};
    m_pointer.position = position;
    m_pointer.pressPosition = position;
    m_pointer.pointerCurrentRaycast = ObjectOf(hit);
    m_pointer.pointerPressRaycast = ObjectOf(hit);
    m_pointer.pressView = hit.view;
    m_pointer.eligibleForClick = true;
    m_pressed = true;
    // A pressed Selectable selects itself again in its pointer-down.
    m_selected = nullptr;

    GameObject* press =
        FindHandler(m_pointer.pointerPressRaycast.get(),
                    {PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick});
    m_pointer.pointerPress = press;
    Execute(press, PointerEventType::PointerDown, m_pointer);
    // Searched separately from the press object, so the two may differ, as when a button lies
    // inside a draggable parent. The hit is read again because the pointer-down handler has run by
    // now.
    GameObject* drag = FindHandler(m_pointer.pointerPressRaycast.get(), {PointerEventType::Drag});
    m_pointer.pointerDrag = drag;
    if (drag) {
        Execute(drag, PointerEventType::InitializePotentialDrag, m_pointer);
    }
}

void EventSystem::Move(glm::vec2 position) {
    m_pointer.delta = position - m_pointer.position;
    m_pointer.position = position;
    bool moved = m_pointer.delta != glm::vec2(0.0f);
    GameObject* drag = m_pointer.pointerDrag.get();
    if (!drag) {
        return;
    }
    if (!m_pointer.dragging) {
        // Measured from the press position, not from the last frame, so slow movement adds up.
        // Once a drag has begun the threshold no longer applies, even if the pointer returns.
        if (glm::length(position - m_pointer.pressPosition) < DragThresholdPixels()) {
            return;
        }
        m_pointer.dragging = true;
        m_pointer.eligibleForClick = false;
        Execute(drag, PointerEventType::BeginDrag, m_pointer);
        GameObject* press = m_pointer.pointerPress.get();
        // A separate press object gets its PointerUp now and is forgotten, so Release does not
        // send it a second one. If the same object takes both, it stays recorded and gets
        // PointerUp at the release, without a click.
        if (press && press != drag) {
            Execute(press, PointerEventType::PointerUp, m_pointer);
            m_pointer.pointerPress = nullptr;
        }
        // The frame that begins a drag also delivers a Drag, whatever the delta.
        moved = true;
    }
    if (moved) {
        Execute(m_pointer.pointerDrag.get(), PointerEventType::Drag, m_pointer);
    }
}

void EventSystem::Release(glm::vec2 position) {
    m_pointer.pointerCurrentRaycast = ObjectOf(Raycast(position));
    if (GameObject* press = m_pointer.pointerPress.get()) {
        Execute(press, PointerEventType::PointerUp, m_pointer);
        GameObject* clickHandler = FindHandler(m_pointer.pointerCurrentRaycast.get(), {PointerEventType::PointerClick});
        // The click needs the object that took the press to be the nearest click handler at the
        // release point too. Pressing a button's label and releasing on its background clicks, as
        // both lead up to the button. If both are null, Execute does nothing.
        if (m_pointer.eligibleForClick && m_pointer.pointerPress.get() == clickHandler) {
            Execute(clickHandler, PointerEventType::PointerClick, m_pointer);
        }
    }
    if (m_pointer.dragging) {
        Execute(m_pointer.pointerDrag.get(), PointerEventType::EndDrag, m_pointer);
    }
    // Runs before the fields below are cleared, while m_pointer still describes the finished press
    // or drag.
    PickOnRelease(position);
    m_pressed = false;
    m_pointer.dragging = false;
    m_pointer.eligibleForClick = false;
    m_pointer.pointerPress = nullptr;
    m_pointer.pointerDrag = nullptr;
}

} // namespace sudsy
