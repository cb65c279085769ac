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

// A root of UI drawn "screen space with camera": the 1920 x 1080 reference canvas scaled to fit inside the screen,
// placed `planeDistance` in front of its camera and exactly filling its view. The canvas is therefore
// screen size / scale canvas pixels, at least 1920 x 1080: wider on a 21:9 screen (2520 x 1080), taller on a 4:3 one
// (1920 x 1440), never stretched, so whatever lies in the middle 1920 x 1080 is on screen at every aspect and
// objects anchored to the canvas's edges and corners sit at the screen's. With the camera's usual `minAspect` of
// 16:9 one canvas pixel is 2 * orthographicSize / 1080 world units at every aspect (10 / 1080 with the usual
// half-height 5): a UI object's world position is where it appears, in the world camera's units.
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
    // Screen pixels per canvas pixel: the smaller of screen width / 1920 and screen height / 1080.
    float ScaleFactor() const;
    // The canvas in canvas pixels: screen size / ScaleFactor().
    glm::vec2 CanvasSize() const;
    // The view of the camera this canvas is drawn with (the default view without any camera).
    CameraView View() const;
    RectTransform& GetRectTransform();

    // Places a root canvas in front of its camera for the current screen size; children keep their anchored
    // positions. Nothing for a nested canvas. The render service calls it every frame.
    void Layout();
};

} // namespace sudsy
