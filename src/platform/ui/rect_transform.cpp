/*
 * Keeps a UI rectangle's place in step with its anchors, pivot and parent, and maps between screen
 * points and its local space. The Transform holds the real position; the cached m_offset is the
 * share of it that comes from the anchors, so the anchored position is the local position minus
 * that share. Changing anchors or pivot reads the anchored position, changes the fields, writes
 * the position back and then lays out the children, which recurse down the tree. Hit tests run the
 * other way, from a screen point through a camera view onto the rectangle's plane and into local
 * space.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace sudsy {
namespace {

// Looks at the direct parent only. Null means either no parent or a parent without a rectangle,
// and the callers treat both as an empty rectangle.
RectTransform* ParentRect(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

// Identifies the parent even when it has no RectTransform. A root object gives the default handle,
// so moving to or from the root also counts as a re-parenting.
ObjectHandle ParentHandle(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent != nullptr ? parent->GetGameObject().Handle() : ObjectHandle{};
}

} // namespace

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("sizeDelta", &RectTransform::m_sizeDelta)
        .doc("the size beyond what the anchors span, canvas pixels")
        .field("pivot", &RectTransform::m_pivot)
        .doc("the point it is placed and scaled about, 0..1")
        .field("anchorMin", &RectTransform::m_anchorMin)
        .doc("the lower left anchor in the parent, 0..1")
        .field("anchorMax", &RectTransform::m_anchorMax)
        .doc("the upper right anchor in the parent, 0..1")
        .about(
            "The rectangle of a UI object, in canvas pixels (the units of its parent rectangle's space; a root canvas "
            "makes them world units, see docs/ui.md). The object's Transform stays the one source of its position: the "
            "anchored position is the pivot's place relative to the anchor reference point in the parent's rectangle, "
            "and setting it moves the transform's local position at once, so UI objects have world positions like any "
            "other object.  Anchors are normalised points of the parent's rectangle (0, 0 bottom-left, 1, 1 "
            "top-right). With anchorMin == anchorMax (the usual case) the rectangle is `sizeDelta` big; with anchorMin "
            "< anchorMax on an axis it stretches with the parent: size = parent size * (max - min) + sizeDelta. The "
            "pivot is normalised over the own rectangle (0.5, 0.5: the middle); rotation and scale turn about it. When "
            "the parent's rectangle changes (a canvas following a resized window), children keep their anchored "
            "positions.  A parent without a RectTransform counts as an empty rectangle at its origin.");
}

// Works from the current fields and leaves the cache alone. The reference point lies between the
// anchors at the share given by the own pivot, and the parent's pivot is subtracted because the
// parent's local origin sits there. With anchors 0 and 1, pivot 0.25 and a parent 200 wide with
// pivot 0.5, x is (0.25 - 0.5) * 200 = -50.
glm::vec2 RectTransform::ComputeOffset() const {
    const RectTransform* parent = ParentRect(GetTransform());
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 reference = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return (reference - parent->Pivot()) * parent->Size();
}

// A changed parent size does not refresh the cache here: Relayout() needs the old offset to know
// how far to move.
glm::vec2 RectTransform::CurrentOffset() const {
    const ObjectHandle parent = ParentHandle(GetTransform());
    if (!m_offsetValid || !(parent == m_offsetParent)) {
        // New (or re-parented): the local position stays where it is and is read against the current parent.
        m_offset = ComputeOffset();
        m_offsetParent = parent;
        m_offsetValid = true;
    }
    return m_offset;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - CurrentOffset();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Called for its side effect: it records the parent and marks the cache valid, while the next
    // line replaces only the offset. Otherwise a later read could take a fresh offset against a
    // parent that has changed size since.
    CurrentOffset();
    m_offset = ComputeOffset();
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    transform.SetLocalPosition({m_offset + position, local.z});
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta == m_sizeDelta) {
        return;
    }
    m_sizeDelta = sizeDelta;
    // The own position does not depend on the own size, so only the children need a new layout.
    RelayoutChildren();
}

// Recurses upwards for as long as the parents stretch too. If just one axis stretches, the other
// gets a factor of 0 and keeps its sizeDelta: in a 400 x 300 parent, anchors (0, 0.5) to (1, 0.5)
// with sizeDelta (-20, 50) give 380 x 50.
glm::vec2 RectTransform::Size() const {
    if (m_anchorMin == m_anchorMax) {
        return m_sizeDelta;
    }
    const RectTransform* parent = ParentRect(GetTransform());
    const glm::vec2 parentSize = parent != nullptr ? parent->Size() : glm::vec2(0.0f);
    return parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
    // The inner difference is the stretch the anchors add. With 400 of stretch, asking for 380
    // stores a sizeDelta of -20.
    SetSizeDelta(size - (Size() - m_sizeDelta));
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == m_pivot) {
        return;
    }
    // Read before the pivot changes: an offset not cached yet is computed from the fields, and it
    // must come from the old pivot.
    const glm::vec2 anchored = AnchoredPosition();
    m_pivot = pivot;
    SetAnchoredPosition(anchored);
    // The children's offsets are measured from this pivot, so they shift even though the size is
    // the same.
    RelayoutChildren();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    SetAnchors(anchor, m_anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    SetAnchors(m_anchorMin, anchor);
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    if (anchorMin == m_anchorMin && anchorMax == m_anchorMax) {
        return;
    }
    // As in SetPivot(), this has to be read while the old anchors are still in place.
    const glm::vec2 anchored = AnchoredPosition();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    SetAnchoredPosition(anchored);
    RelayoutChildren();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    return WorldCorners(RectMin(), Size());
}

std::array<glm::vec3, 4> RectTransform::WorldCorners(glm::vec2 min, glm::vec2 size) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::vec2 max = min + size;
    auto at = [&toWorld](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}

Canvas* RectTransform::RootCanvas() const {
    return Canvas::RootOf(GetGameObject());
}

CameraView RectTransform::View() const {
    const Canvas* canvas = RootCanvas();
    return canvas != nullptr ? canvas->View() : Camera::MainView();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return ContainsScreenPoint(screen, View());
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const CameraView& view) const {
    return ContainsScreenPoint(screen, view, 0.0f);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const CameraView& view, float minPixels) const {
    glm::vec2 local;
    if (!ScreenToLocalPoint(screen, view, local)) {
        return false;
    }
    glm::vec2 min = RectMin();
    glm::vec2 size = Size();
    if (minPixels > 0.0f && size.x > 0.0f && size.y > 0.0f) {
        // The sides as drawn: bottom-left to bottom-right and to top-left.
        const auto corners = WorldCorners();
        const glm::vec2 bottomLeft(view.WorldToScreen(corners[0]));
        const glm::vec2 drawn(glm::length(glm::vec2(view.WorldToScreen(corners[3])) - bottomLeft),
                              glm::length(glm::vec2(view.WorldToScreen(corners[1])) - bottomLeft));
        // Works in local units, scaled by how large each side is drawn. A side of 40 units drawn
        // 20 pixels long with minPixels 44 grows to 40 * 44 / 20 = 88, and min moves back by 24 to
        // keep the middle. A side drawn with no length is left alone, which avoids dividing by
        // zero.
        for (int axis = 0; axis < 2; ++axis) {
            if (drawn[axis] > 0.0f && drawn[axis] < minPixels) {
                const float grown = size[axis] * minPixels / drawn[axis];
                min[axis] -= (grown - size[axis]) * 0.5f;
                size[axis] = grown;
            }
        }
    }
    // A rectangle of negative size (a stretch tighter than its margins) covers nothing.
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x && local.y <= min.y + size.y;
}

bool RectTransform::ScreenToLocalPoint(glm::vec2 screen, glm::vec2& local) const {
    return ScreenToLocalPoint(screen, View(), local);
}

bool RectTransform::ScreenToLocalPoint(glm::vec2 screen, const CameraView& view, glm::vec2& local) const {
    // The orthographic camera sees along z: the screen point is the line (x, y, any z). Meet it with the
    // rectangle's plane.
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::vec3 origin(toWorld[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
    // The normal has no z part when the plane is seen edge-on or an axis is scaled to zero. The
    // negated comparison also turns away NaN.
    if (!(std::abs(normal.z) > 1e-12f)) {
        return false;
    }
    const glm::vec3 onLine = view.ScreenToWorld({screen.x, screen.y, 0.0f});
    // Solves the plane equation normal · (point - origin) = 0 for z, with x and y taken from the
    // line of sight.
    const float z = origin.z - (normal.x * (onLine.x - origin.x) + normal.y * (onLine.y - origin.y)) / normal.z;
    const glm::vec4 inLocal = glm::inverse(toWorld) * glm::vec4(onLine.x, onLine.y, z, 1.0f);
    // A z scale of 0 passes the test above but leaves a matrix without an inverse, which shows up
    // here as non-finite values. `local` is not written on failure.
    if (!std::isfinite(inLocal.x) || !std::isfinite(inLocal.y)) {
        return false;
    }
    local = glm::vec2(inLocal);
    return true;
}

// Moves the object by the change in offset, which keeps the anchored position. If the parent
// widens from 200 to 300 with pivot 0.5 and the anchors are at 1, the offset goes from 100 to 150
// and the object moves 50. Right after a re-parenting both offsets are equal, so nothing moves.
void RectTransform::Relayout() {
    const glm::vec2 previous = CurrentOffset();
    const glm::vec2 offset = ComputeOffset();
    if (offset != previous) {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(offset - previous, 0.0f));
        m_offset = offset;
    }
    // Runs even if the own offset stayed the same, because a stretched rectangle may have changed
    // size.
    RelayoutChildren();
}

// A child without a RectTransform ends the walk on its branch.
void RectTransform::RelayoutChildren() {
    for (Transform* child : GetTransform().Children()) {
        if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>()) {
            rect->Relayout();
        }
    }
}

} // namespace sudsy
