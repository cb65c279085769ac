#pragma once

#include <initializer_list>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera_view.h"
#include "platform/scene/engine_service.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/tap_selection.h"
#include "platform/ui/ui_order.h"

namespace sudsy {

class Canvas;
class Graphic;
class InputState;
class Transform;

enum class PointerEventType { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag };

// One press of the primary pointer as the event system follows it. Screen pixels, origin bottom-left, y up.
struct PointerEventData {
    glm::vec2 position{0.0f};
    // Movement since the previous pointer event.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The top-most graphic under the pointer at the last press or release.
    Ref<GameObject> pointerCurrentRaycast;
    // The graphic hit when the pointer went down.
    Ref<GameObject> pointerPressRaycast;
    // The object that took the press: it gets the pointer up, and the click when the pointer is released over it.
    Ref<GameObject> pointerPress;
    // The object that takes the drag events, from begin-drag to end-drag, wherever the pointer goes.
    Ref<GameObject> pointerDrag;
    // The view of the canvas that was hit at the press (for turning screen points into rectangle points).
    CameraView pressView;
    bool dragging = false;
    bool eligibleForClick = false;
};

// A component that takes pointer events. The event system hands an event to the nearest object, from the graphic
// hit upwards through its parents, that has an active, enabled component taking events of that type, and to every
// such component on that object. Objects whose canvas groups are not interactable get no events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointer(PointerEventType type, PointerEventData& data) = 0;
};

// Turns the primary pointer into UI events (DispatchPointer phase): a ray cast finds the top-most graphic under
// the pointer that is a raycast target, on an active canvas, and not under a canvas group that lets rays through.
//
// - Down: the pressed object is the nearest one handling pointer-down, -up or click; it gets the pointer-down. The
//   selection is cleared (a pressed interactable Selectable selects itself). The nearest drag handler is
//   remembered and told InitializePotentialDrag.
// - Moving while pressed: once the pointer is kDragThreshold reference pixels (scaled with the screen height)
//   from where it went down, begin-drag goes to the drag handler, then drag on every frame the pointer moves.
//   A drag that begins cancels the click; the pressed object, when it is not the dragged one, gets its pointer-up
//   at once.
// - Up: pointer-up to the pressed object; a click to it when no drag began and the pointer is released over it
//   (its nearest click handler is the pressed object); end-drag to the dragged object.
// Handlers are called inside the engine's guard: an exception ends that one call with a logged error.
class EventSystem : public EngineService {
public:
    // Pixels at the 1080-pixel reference height.
    static constexpr float kDragThreshold = 10.0f;

    // The running engine's event system, or nullptr.
    static EventSystem* Current();

    // The last pressed interactable Selectable; nullptr after a press on anything else.
    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* object) { m_selected = object; }

    const PointerEventData& Pointer() const { return m_pointer; }
    bool IsPointerPressed() const { return m_pressed; }
    bool IsDragging() const { return m_pressed && m_pointer.dragging; }
    // The threshold in screen pixels for the current screen.
    float DragThresholdPixels() const;
    // The smallest touch target, in dp; a screen's short side counts as 360 dp (the narrowest common phone).
    static constexpr float kMinTouchDp = 48.0f;
    // kMinTouchDp in screen pixels for the current screen.
    static float MinTouchPixels();

    // Lets go of the pointer without a drop or a click: a dragged object is dragged back to where the press began
    // and released there (so it goes home), the pressed object gets its pointer-up. The rest of that press is
    // ignored. An item picked up by a tap is put back, and one on its way to a place is carried home the same way.
    // For the game going into the background.
    void CancelPress();

    // Tap-to-place, for children who cannot drag yet (dragging works as well). A tap on an item that takes drags
    // picks it up: it lifts and rocks. The next press on a place carries it there along the drag path -
    // begin-drag, kTapGlideSeconds of drags gliding to the finger, end-drag where the finger lets go - so every
    // activity judges the drop as it judges a drag. Held after the glide, the item rubs in small circles under the
    // finger (for tools that clean or paint) and stays picked up when let go. A press on the picked item or where
    // nothing but the backdrop is drawn puts it back; a press on another item or on a widget puts it back and goes
    // on as usual.
    void SetTapToPlace(bool on);
    bool TapToPlace() const { return m_tapToPlace; }
    // The item picked up by a tap, or nullptr.
    GameObject* TapPicked() const { return m_picked.Item(); }
    static constexpr float kTapGlideSeconds = 0.3f;
    // The circles of a held item, in pixels at the 1080-pixel reference height, and turns per second.
    static constexpr float kTapRubRadius = 28.0f;
    static constexpr float kTapRubTurns = 2.0f;

    struct Hit {
        Graphic* graphic = nullptr;
        CameraView view;
    };
    // The top-most graphic the pointer meets at a screen point (graphic nullptr when none). A graphic that takes
    // touches (itself or through a parent) and is drawn smaller than MinTouchPixels() across is met within that
    // size about its middle, so that a finger finds even a small part (unless its `fingerSized` is false).
    Hit Raycast(glm::vec2 screen);

    // The nearest object, from `start` up through its parents, with an active, enabled handler of one of `types`.
    static GameObject* FindHandler(GameObject* start, std::initializer_list<PointerEventType> types);
    // Calls every active, enabled handler of `type` on `object` (nothing when its groups are not interactable).
    // False when none was called.
    static bool Execute(GameObject* object, PointerEventType type, PointerEventData& data);

    void DispatchPointer() override;
    // A scene change ends a press in progress without events.
    void SceneUnloaded() override;

private:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);

    // Tap-to-place (event_system_tap.cpp).
    bool TapPress(glm::vec2 position);
    void PickOnRelease(glm::vec2 position);
    void StartCarry(glm::vec2 to);
    void StepCarry(const InputState& input);
    void PutBack();
    // An item a tap may pick up: active, touchable, and its drags go to an EventTrigger of its own.
    static bool IsPickable(GameObject* object);
    // The nearest handler of the hit is a widget (a button, a slider, a scroll view...), not a bound trigger.
    static bool IsWidget(const Hit& hit);
    // A picture is drawn at the point, touchable or not, other than a backdrop that covers the whole screen.
    bool DrawnAt(glm::vec2 screen);

    struct Carry {
        bool running = false;
        // The finger: where it is, whether it let go, whether it was still down when the glide arrived.
        glm::vec2 finger{0.0f};
        bool released = false;
        bool held = false;
        float elapsed = 0.0f;
        // Where the pointer was last put, to tell the finger's own moves from it.
        glm::vec2 warped{0.0f};
    };

    PointerEventData m_pointer;
    bool m_pressed = false;
    Ref<GameObject> m_selected;
    bool m_tapToPlace = false;
    // The item just put back by a press on it: that press does not pick it up again.
    Ref<GameObject> m_putBack;
    TapSelection m_picked;
    Carry m_carry;
    std::vector<UiOrder::Entry> m_entries;
    struct CachedView {
        Canvas* canvas = nullptr;
        CameraView view;
    };
    // By parent transform, for one ray cast.
    std::unordered_map<const Transform*, CachedView> m_views;
};

} // namespace sudsy
