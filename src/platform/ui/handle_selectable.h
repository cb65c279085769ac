#pragma once

#include <glm/glm.hpp>

#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

namespace sudsy {

class RectTransform;

// The way a slider or scroll bar grows (scene files write the number).
enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// 0 for the horizontal directions, 1 for the vertical ones.
int AxisOf(SlideDirection direction);
// True when the value grows right to left or top to bottom.
bool Reversed(SlideDirection direction);

// A widget set by pressing or dragging along it: pressing its handle keeps the grip point under the finger,
// pressing elsewhere jumps there; each drag step goes to DragTo.
class HandleSelectable : public Selectable {
public:
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

protected:
    // Sets the value for the pointer at `screen`, less the grip offset.
    virtual void DragTo(glm::vec2 screen) = 0;

    // Grip point relative to the handle's centre, in the handle's own space.
    glm::vec2 m_offset{0.0f};
};

} // namespace sudsy
