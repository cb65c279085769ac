#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/render/camera_view.h"
#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;
class Canvas;

// The rectangle of a UI object, in canvas pixels (the units of its parent rectangle's space; a root canvas makes
// them world units, see docs/ui.md). The object's Transform stays the one source of its position: the anchored
// position is the pivot's place relative to the anchor reference point in the parent's rectangle, and setting it
// moves the transform's local position at once, so UI objects have world positions like any other object.
//
// Anchors are normalised points of the parent's rectangle (0, 0 bottom-left, 1, 1 top-right). With
// anchorMin == anchorMax (the usual case) the rectangle is `sizeDelta` big; with anchorMin < anchorMax on an axis it
// stretches with the parent: size = parent size * (max - min) + sizeDelta. The pivot is normalised over the own
// rectangle (0.5, 0.5: the middle); rotation and scale turn about it. When the parent's rectangle changes (a canvas
// following a resized window), children keep their anchored positions.
//
// A parent without a RectTransform counts as an empty rectangle at its origin.
class RectTransform : public Component {
public:
    static void describe(TypeInfo<RectTransform>& t);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // The rectangle's size in canvas pixels (sizeDelta plus the stretch of the anchors).
    glm::vec2 Size() const;
    // Sets sizeDelta so that Size() becomes `size`.
    void SetSize(glm::vec2 size);
    glm::vec2 Pivot() const { return m_pivot; }
    // Keeps the anchored position: the rectangle moves about its new pivot.
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchorMin() const { return m_anchorMin; }
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    // Keep the anchored position and sizeDelta.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);

    // The rectangle in its own local space, relative to the pivot: bottom-left corner = RectMin(), size = Size().
    glm::vec2 RectMin() const { return -m_pivot * Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right (turned and scaled with the transform).
    std::array<glm::vec3, 4> WorldCorners() const;
    // The same for a rectangle of the own local space (bottom-left `min`, `size`), e.g. a part of this one.
    std::array<glm::vec3, 4> WorldCorners(glm::vec2 min, glm::vec2 size) const;

    // The root canvas this rectangle is drawn on, nullptr outside canvases.
    Canvas* RootCanvas() const;
    // The camera view its root canvas is drawn with (the main camera's view outside canvases).
    CameraView View() const;
    // Whether a screen point (pixels, origin bottom-left) falls inside the rectangle as it is drawn.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen, const CameraView& view) const;
    // The same for the rectangle grown about its middle to at least `minPixels` screen pixels along each side.
    bool ContainsScreenPoint(glm::vec2 screen, const CameraView& view, float minPixels) const;
    // A screen point in the rectangle's local space (canvas pixels from the pivot, before its own scale and
    // rotation). False when the rectangle is turned edge-on and has no such point.
    bool ScreenToLocalPoint(glm::vec2 screen, glm::vec2& local) const;
    bool ScreenToLocalPoint(glm::vec2 screen, const CameraView& view, glm::vec2& local) const;

    // Re-applies the anchors after the parent's rectangle changed, keeping the anchored position; then the
    // children's. The render service runs it over every canvas each frame; the setters run it for the children.
    void Relayout();

private:
    // Where the anchor reference point puts the pivot in the parent's space when the anchored position is zero.
    glm::vec2 ComputeOffset() const;
    // The offset the local position currently includes; taken afresh (without moving) after a re-parenting.
    glm::vec2 CurrentOffset() const;
    void RelayoutChildren();

    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    mutable glm::vec2 m_offset{0.0f, 0.0f};
    mutable ObjectHandle m_offsetParent;
    mutable bool m_offsetValid = false;
};

} // namespace sudsy
