/*
 * Scrolls by changing the content's anchored position, with bounds measured in the view's local
 * space. Pointer events start a drag and place the content directly; LateUpdate() then glides or
 * springs it when it is not dragged, measures the speed of a drag, and updates the scroll bars and
 * listeners. The bounds in m_view and m_content are shared by these steps: CalculateOffset() reads
 * them as they stand, so UpdateBounds() has to run before it whenever something may have moved.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace sudsy {
namespace {

// Gaps at an edge up to this size count as closed, so rounding errors do not keep the spring
// working.
constexpr float kEdgeTolerance = 0.001f;
// Speeds below this (canvas pixels per second) stop.
constexpr float kRestSpeed = 1.0f;

// How far content pulled `overStretching` past an edge actually moves: ever less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result approaches viewSize but does not reach it, and keeps the sign of the pull. A pull
    // of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - (1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x) that stays between 0 and 1 for a long frame, so a large dt
    // cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the step has passed the target from either side; the value then lands on the
    // target with no speed left.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

} // namespace

void ScrollRect::describe(TypeInfo<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal, true)
        .field("vertical", &ScrollRect::vertical, true)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity, 0.1f)
        .field("inertia", &ScrollRect::inertia, true)
        .field("decelerationRate", &ScrollRect::decelerationRate, 0.135f)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .field("onValueChanged", &ScrollRect::onValueChanged)
        .method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .method("StopMovement", &ScrollRect::StopMovement)
        .about("A scroll view: dragging anywhere on it moves `content` (a child of `viewport`, or of this object "
               "without one) on the enabled axes. Released, the content glides on with `inertia` (its speed falling by "
               "`decelerationRate` per second) and, with Elastic movement, springs back inside the view in about "
               "`elasticity` seconds after being pulled past an edge (the pull gets harder the further it goes); "
               "Clamped never lets it past. Unscaled time, so it scrolls while the game is paused.  Normalised "
               "positions: 0 shows the left / bottom end of the content, 1 the right / top end. Scroll bars follow the "
               "content (value and size; their onValueChanged fires as it moves) and move it when they are dragged. "
               "`onValueChanged` fires (without an argument) on every frame the content moved.");
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* rect = viewport.get()) {
        return rect;
    }
    return GetGameObject().GetComponent<RectTransform>();
}

// Returns true only with both a view and content. Without content its bounds equal the view's, so
// nothing counts as hidden. Otherwise the content's world corners are brought into the view's
// space and boxed, which takes its scale and rotation into account.
bool ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* moving = content.get();
    if (!view) {
        m_view = m_content = {};
        return false;
    }
    m_view.min = view->RectMin();
    m_view.max = m_view.min + view->Size();
    if (!moving) {
        m_content = m_view;
        return false;
    }
    const Transform& viewTransform = view->GetTransform();
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : moving->WorldCorners()) {
        const glm::vec2 local(viewTransform.InverseTransformPoint(corner));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    // Content smaller than the view counts as view-sized, grown about the content's pivot.
    glm::vec2 size = high - low;
    glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 excess = m_view.Size() - size;
    const glm::vec2 pivot = moving->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // Keeps the edge the pivot sits on in place. Content 100 high in a view of 300 with
            // pivot y 1 has an excess of 200: the centre drops by 100, so the top edge stays and
            // the added space lies below.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = m_view.Size()[axis];
        }
    }
    m_content.min = centre - size * 0.5f;
    m_content.max = centre + size * 0.5f;
    return true;
}

// `hidden` is the length of content that does not fit in the view. With a view from 0 to 300 and
// content from -350 to 650 it is 700, and the position is 350 / 700 = 0.5. If everything fits
// there is no range to divide by, so the result is just one end or the other.
float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = m_content.Size()[axis] - m_view.Size()[axis];
    if (hidden <= 0.0f) {
        return m_view.min[axis] > m_content.min[axis] ? 1.0f : 0.0f;
    }
    return (m_view.min[axis] - m_content.min[axis]) / hidden;
}

// The inverse of NormalizedPosition(): 0.5 with 700 hidden puts the content's lower edge 350
// before the view's. The value is not clamped, but a non-finite one is refused because it would
// end up in the transform.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* moving = content.get();
    if (!moving || !std::isfinite(value) || !UpdateBounds()) {
        return;
    }
    const float hidden = m_content.Size()[axis] - m_view.Size()[axis];
    const float contentMin = m_view.min[axis] - value * hidden;
    glm::vec2 position = moving->AnchoredPosition();
    const float moved = position[axis] + contentMin - m_content.min[axis];
    // A change this small is ignored, which also leaves the current speed alone; a real jump
    // cancels the glide on its axis.
    if (std::abs(position[axis] - moved) > 0.01f) {
        position[axis] = moved;
        moving->SetAnchoredPosition(position);
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 0);
}
float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 1);
}

// Gives the correction that would bring the content back to the view's edge after a move by
// `delta`, or zero where no edge is uncovered. With a view from 0 to 300 and content from 20 to
// 720, x is -20. An axis that is switched off gets no correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const glm::vec2 low = m_content.min + delta;
    const glm::vec2 high = m_content.max + delta;
    if (horizontal) {
        const float minOffset = m_view.min.x - low.x;
        const float maxOffset = m_view.max.x - high.x;
        if (minOffset < -kEdgeTolerance) {
            offset.x = minOffset;
        } else if (maxOffset > kEdgeTolerance) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = m_view.min.y - low.y;
        const float maxOffset = m_view.max.y - high.y;
        // The bounds are at least as large as the view, so apart from rounding only one of the two
        // edges can be uncovered.
        if (maxOffset > kEdgeTolerance) {
            offset.y = maxOffset;
        } else if (minOffset < -kEdgeTolerance) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* moving = content.get();
    if (!moving) {
        return;
    }
    const glm::vec2 current = moving->AnchoredPosition();
    // A disabled axis keeps its current place whatever the caller worked out for it.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        moving->SetAnchoredPosition(position);
        // Later steps in the same frame read the bounds, so they must match the new position.
        UpdateBounds();
    }
}

void ScrollRect::OnEnable() {
    HookScrollbars();
    // The next LateUpdate() then refreshes the scroll bars without firing onValueChanged.
    m_hasPrevious = false;
}

void ScrollRect::OnDisable() {
    // Ends the drag and the glide here so that neither resumes when the view is enabled again.
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
}

// Called every frame as well, to catch a scroll bar assigned later. The stored handle stops the
// same bar from being hooked again each time. A bar that was swapped out keeps its listener, which
// then does nothing because it checks the current assignment.
void ScrollRect::HookScrollbars() {
    const auto hook = [this](Scrollbar* bar, ObjectHandle& hooked, int axis) {
        if (!bar || bar->Handle() == hooked) {
            return;
        }
        hooked = bar->Handle();
        bar->onValueChanged.AddListener(
            [self = Ref<ScrollRect>(this), bar = Ref<Scrollbar>(bar), axis](const Value& value) {
                ScrollRect* view = self.get();
                const float* moved = std::get_if<float>(&value);
                if (!view || !moved || view->m_settingScrollbars || !view->IsActiveAndEnabled()) {
                    return;
                }
                // Only while it is still this view's scroll bar.
                if ((axis == 0 ? view->horizontalScrollbar : view->verticalScrollbar) == bar.get()) {
                    view->SetNormalizedPosition(*moved, axis);
                }
            });
    };
    hook(horizontalScrollbar.get(), m_hookedHorizontal, 0);
    hook(verticalScrollbar.get(), m_hookedVertical, 1);
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
    // Setting a bar's value can call back into the listener above, which would move the content
    // and cancel its speed. The flag makes the listener ignore changes that come from here.
    m_settingScrollbars = true;
    const auto update = [&](Scrollbar* bar, int axis) {
        if (!bar) {
            return;
        }
        const float contentSize = m_content.Size()[axis];
        // The handle shows the visible share: a view of 300 over content of 1000 gives 0.3. Pulled
        // 100 past an edge, it shrinks to (300 - 100) / 1000 = 0.2.
        bar->SetSize(contentSize > 0.0f
                         ? std::clamp((m_view.Size()[axis] - std::abs(offset[axis])) / contentSize, 0.0f, 1.0f)
                         : 1.0f);
        bar->SetValue(NormalizedPosition(axis));
    };
    update(horizontalScrollbar.get(), 0);
    update(verticalScrollbar.get(), 1);
    m_settingScrollbars = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* moving = content.get();
    if (!moving) {
        return;
    }
    HookScrollbars();
    // Layout or content may have changed since the last frame, and the offset below depends on
    // fresh bounds.
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // A frame without elapsed time is skipped, as it has no movement to add.
    if (!m_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 position = moving->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                // The target is the position at which the uncovered edge meets the view again. The
                // speed of the glide is carried into the spring, so crossing the edge causes no
                // jolt.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                m_velocity[axis] = std::abs(speed) < kRestSpeed ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second however many frames that
                // takes.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < kRestSpeed) {
                    m_velocity[axis] = 0.0f;
                }
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position about to be applied rather than the current one, so the content
            // is never placed past an edge first and corrected a frame later.
            offset = CalculateOffset(position - moving->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0.0f) {
        // Blends in the speed since the last frame, with a weight of 0.2 at 20 ms and full weight
        // from 100 ms on. Holding the finger still before letting go therefore lets the speed fade
        // instead of throwing the content.
        const glm::vec2 measured = (moving->AnchoredPosition() - m_previousPosition) / dt;
        m_velocity = glm::mix(m_velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    const glm::vec2 position = moving->AnchoredPosition();
    // The bounds are compared too, since resizing the view or the content changes the bars even if
    // the position stays.
    const bool changed = !m_hasPrevious || position != m_previousPosition || m_view.min != m_previousView.min ||
                         m_view.max != m_previousView.max || m_content.min != m_previousContent.min ||
                         m_content.max != m_previousContent.max;
    if (changed) {
        UpdateScrollbars(offset);
        if (m_hasPrevious) {
            onValueChanged.Invoke();
        }
        m_previousPosition = position;
        m_previousView = m_view;
        m_previousContent = m_content;
        m_hasPrevious = true;
    }
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
           type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void ScrollRect::OnPointer(PointerEventType type, PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* moving = content.get();
    if (!view || !moving) {
        return;
    }
    switch (type) {
    case PointerEventType::InitializePotentialDrag:
        // Touching the view stops a running glide, even if no drag follows.
        m_velocity = glm::vec2(0.0f);
        break;
    case PointerEventType::BeginDrag:
        UpdateBounds();
        // From where the finger went down, so the content stays under it once the drag threshold is passed.
        if (view->ScreenToLocalPoint(data.pressPosition, m_pointerStart)) {
            m_contentStart = moving->AnchoredPosition();
            m_dragging = true;
        }
        break;
    case PointerEventType::Drag: {
        glm::vec2 local(0.0f);
        if (!m_dragging || !view->ScreenToLocalPoint(data.position, local)) {
            break;
        }
        UpdateBounds();
        // Computed from the start of the drag rather than added up per event, so errors do not
        // build up and the content returns when the finger does.
        glm::vec2 position = m_contentStart + (local - m_pointerStart);
        const glm::vec2 offset = CalculateOffset(position - moving->AnchoredPosition());
        // This first puts the content exactly at the edge; Elastic then gives part of the pull
        // back. An offset of -100 in a view of 300 returns about 46.5, so the content shows less
        // than half of the pull.
        position += offset;
        if (movementType == MovementType::Elastic) {
            for (int axis = 0; axis < 2; ++axis) {
                if (offset[axis] != 0.0f) {
                    position[axis] -= RubberDelta(offset[axis], m_view.Size()[axis]);
                }
            }
        }
        SetContentAnchoredPosition(position);
        break;
    }
    case PointerEventType::EndDrag:
        // The measured speed is kept, and LateUpdate() turns it into the glide or the spring back.
        m_dragging = false;
        break;
    default:
        break;
    }
}

} // namespace sudsy
