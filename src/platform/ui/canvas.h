#pragma once

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

template <class T> class TypeInfo;
class GameObject;
class RectTransform;

// A root of UI drawn "screen space with camera": a 1920 x 1080 reference canvas scaled to match the screen height,
// placed `planeDistance` in front of its camera and exactly filling its view. The canvas is therefore
// (screen width / scale) x 1080 canvas pixels (wider on a 20:9 screen, never stretched), and one canvas pixel is
// 2 * orthographicSize / 1080 world units (10 / 1080 with the usual half-height 5): a UI object's world position is
// where it appears, in the world camera's units.
//
// A root canvas drives its own transform and RectTransform (size, pivot in the middle, position, scale, no
// rotation). A Canvas under another canvas is an ordinary part of its parent's UI.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    // Root canvases draw in increasing sorting order, then in hierarchy order; all of them above the world.
    int sortingOrder = 0;
    float planeDistance = 100.0f;
    // Empty: the main camera.
    Ref<Camera> worldCamera;

    static void describe(TypeInfo<Canvas>& t);

    void Awake() override;
    void OnEnable() override;

    // The outermost canvas on `object` or above it; nullptr outside canvases.
    static Canvas* RootOf(const GameObject& object);

    bool IsRootCanvas() const;
    // The outermost canvas above (or at) this one.
    Canvas* RootCanvas();
    // Screen pixels per canvas pixel: screen height / 1080.
    float ScaleFactor() const;
    // The canvas in canvas pixels: (screen width / ScaleFactor(), 1080).
    glm::vec2 CanvasSize() const;
    // The view of the camera this canvas is drawn with (the default view without any camera).
    CameraView View() const;
    RectTransform& GetRectTransform();

    // Places a root canvas in front of its camera for the current screen size; children keep their anchored
    // positions. Nothing for a nested canvas. The render service calls it every frame.
    void Layout();
};

} // namespace sudsy
