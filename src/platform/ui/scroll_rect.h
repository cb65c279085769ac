#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"

namespace sudsy {

template <class T> class TypeInfo;
class RectTransform;
class Scrollbar;

// How far content may be pulled past the edges of its view (scene files write the number).
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A scroll view: dragging anywhere on it moves `content` (a child of `viewport`, or of this object without one) on
// the enabled axes. Released, the content glides on with `inertia` (its speed falling by `decelerationRate` per
// second) and, with Elastic movement, springs back inside the view in about `elasticity` seconds after being pulled
// past an edge (the pull gets harder the further it goes); Clamped never lets it past. Unscaled time, so it scrolls
// while the game is paused.
//
// Normalised positions: 0 shows the left / bottom end of the content, 1 the right / top end. Scroll bars follow the
// content (value and size; their onValueChanged fires as it moves) and move it when they are dragged.
// `onValueChanged` fires (without an argument) on every frame the content moved.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event onValueChanged;

    static void describe(TypeInfo<ScrollRect>& t);

    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    // Canvas pixels per second.
    glm::vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };

    RectTransform* ViewRect() const;
    // View and content rectangles in the view's local space; false without content.
    bool UpdateBounds();
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    // How far the content (moved by `delta`) must move back to sit inside the view; zero when unrestricted.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void UpdateScrollbars(glm::vec2 offset);
    void HookScrollbars();

    Bounds m_view;
    Bounds m_content;
    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    glm::vec2 m_pointerStart{0.0f};
    glm::vec2 m_contentStart{0.0f};
    glm::vec2 m_previousPosition{0.0f};
    Bounds m_previousView;
    Bounds m_previousContent;
    bool m_hasPrevious = false;
    ObjectHandle m_hookedHorizontal;
    ObjectHandle m_hookedVertical;
    // Set while this view moves its own scroll bars, so their change events do not move it back.
    bool m_settingScrollbars = false;
};

} // namespace sudsy
