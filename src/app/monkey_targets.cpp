/*
 * Walks the world once per scan, turns the position of each active object into a screen point and
 * sorts the points that fall on the screen into lists; one object can land in several. Places,
 * numbered places and coatings depend on the object alone, while press and drag targets must also
 * have a component that takes the events and be what a raycast at their own point leads to.
 * Without an engine the lists end up empty, and without an event system the press and drag lists
 * do.
 */
#include "app/monkey_targets.h"

#include <initializer_list>

#include "core/extension_methods.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sudsy {
namespace {

using Types = std::initializer_list<PointerEventType>;
constexpr Types kPressTypes = {PointerEventType::PointerDown, PointerEventType::PointerUp,
                               PointerEventType::PointerClick};
constexpr Types kDragTypes = {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag};

// One enabled component that takes one of the types is enough; the object need not take all of
// them.
bool Handles(const GameObject& object, Types types) {
    for (const auto& component : object.Components()) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (handler == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // A widget that does not take touches now (a locked card) is pressed only by a tap anywhere.
        if (const auto* widget = dynamic_cast<const Selectable*>(component.get());
            widget && !widget->IsInteractable()) {
            continue;
        }
        for (PointerEventType type : types) {
            if (handler->HandlesPointer(type)) {
                return true;
            }
        }
    }
    return false;
}

// Whether a finger at `screen` would reach `object` with events of `types`: the top-most graphic there leads to
// it, so nothing covers it.
bool Reaches(EventSystem& events, glm::vec2 screen, GameObject& object, Types types) {
    const EventSystem::Hit hit = events.Raycast(screen);
    return hit.graphic != nullptr && EventSystem::FindHandler(&hit.graphic->GetGameObject(), types) == &object;
}

} // namespace

void MonkeyTargets::Scan() {
    m_pressable.clear();
    m_pressablePaths.clear();
    m_draggable.clear();
    m_places.clear();
    m_numberedPlaces.clear();
    m_coatings.clear();
    Engine* engine = Engine::Current();
    EventSystem* events = EventSystem::Current();
    if (engine == nullptr) {
        return;
    }
    const glm::vec2 screen(Camera::ScreenSize());
    const CameraView view = Camera::MainView();
    engine->GetWorld().ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) {
            return true;
        }
        // Only this one point is tested, so an object covered at its position is no press or drag
        // target even when its edges show.
        const glm::vec2 at(view.WorldToScreen(object.GetTransform().Position()));
        if (at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) {
            return true;
        }
        m_places.push_back(at);
        if (ExtensionMethods::NameCheck(&object)) {
            m_numberedPlaces.push_back(at);
        }
        // A coating rubbed down to an alpha of 0.02 or less drops out, so drags are no longer
        // aimed at it.
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled() && group->alpha > 0.02f) {
            m_coatings.push_back(at);
        }
        if (events != nullptr) {
            // Handles comes first because it spares a raycast for objects that take no press.
            if (Handles(object, kPressTypes) && Reaches(*events, at, object, kPressTypes)) {
                m_pressable.push_back(at);
                // Pushed together with the point, so that one index serves both lists.
                m_pressablePaths.push_back(object.Path());
            }
            if (Handles(object, kDragTypes) && Reaches(*events, at, object, kDragTypes)) {
                m_draggable.push_back(at);
            }
        }
        return true;
    });
}

} // namespace sudsy
