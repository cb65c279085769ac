#pragma once

#include <glm/glm.hpp>

#include "platform/render/camera_view.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;

// An orthographic camera at its object's world position (its rotation is not applied), looking along +z.
// `orthographicSize` is the half-height of the view in world units on a screen at least `minAspect` wide; a
// narrower screen (4:3) sees more above and below instead, so the width of a `minAspect` view always stays in
// sight. The screen is the render device's target (1280 x 720 when no render service runs). Screen points: pixels,
// origin bottom-left, y up.
class Camera : public Component {
public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    float orthographicSize = 5.0f;
    // Width / height of the narrowest view that keeps `orthographicSize` as its half-height; 0: the half-height
    // whatever the aspect (the sides are cut on a narrow screen).
    float minAspect = kReferenceAspect;
    // What the frame is cleared to (the main camera's is used).
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static void describe(TypeInfo<Camera>& t);

    // The camera of the first active object tagged "MainCamera", else of the object named "Main Camera";
    // nullptr when neither exists or has an enabled camera.
    static Camera* Main();
    // The main camera's view, or the default view (at (0, 0, -10), half-height 5 at 16:9) when there is no main
    // camera.
    static CameraView MainView();
    // Pixels of the render target: the running render service's device, else 1280 x 720.
    static glm::ivec2 ScreenSize();

    CameraView View() const;
    // Width / height of the screen.
    float Aspect() const;

    // (x, y) screen pixels, z the depth in front of the camera -> world point (z = camera z + depth).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToWorldPoint(float x, float y, float depth) const { return ScreenToWorldPoint({x, y, depth}); }
    // World point -> (x, y) screen pixels and its depth in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
};

} // namespace sudsy
