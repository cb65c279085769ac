/*
 * Lets a widget be set by pressing or dragging along it. A press on the handle stores the grip in
 * m_offset and moves nothing; a press elsewhere leaves the offset at zero and calls DragTo at
 * once. Each later Drag goes to DragTo, which the derived class supplies.
 */
#include "platform/ui/handle_selectable.h"

#include "platform/ui/rect_transform.h"

namespace sudsy {

int AxisOf(SlideDirection direction) {
    return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SlideDirection direction) {
    return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

bool HandleSelectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
           type == PointerEventType::Drag || type == PointerEventType::EndDrag || Selectable::HandlesPointer(type);
}

void HandleSelectable::OnPointer(PointerEventType type, PointerEventData& data) {
    Selectable::OnPointer(type, data);
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (type == PointerEventType::PointerDown) {
        m_offset = glm::vec2(0.0f);
        RectTransform* handle = handleRect.get();
        glm::vec2 local(0.0f);
        if (handle && handle->ContainsScreenPoint(data.position) && handle->ScreenToLocalPoint(data.position, local)) {
            // With RectMin (-10, -10) and size (20, 20) the centre is (0, 0), so a press at local
            // (4, 0) stores (4, 0).
            m_offset = local - (handle->RectMin() + handle->Size() * 0.5f);
        } else {
            DragTo(data.position);
        }
    } else if (type == PointerEventType::Drag) {
        DragTo(data.position);
    }
}

} // namespace sudsy
