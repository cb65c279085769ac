#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/render/geometry.h"

namespace sudsy {

// What an orthographic camera shows: `halfHeight` world units above and below its position, as much to the sides
// as the screen's aspect gives (a wide 20:9 screen sees more at the sides; nothing is stretched). The camera looks
// along +z from its position (it usually sits at z = -10), so a point `depth` units in front of it has
// z = position.z + depth.
//
// Screen points are pixels with the origin at the bottom-left and y up, like the input's pointer positions.
// Device points are the render device's pixels: origin top-left, y down.
struct CameraView {
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    float halfHeight = 5.0f;
    glm::vec2 screenSize{1280.0f, 720.0f};

    // Screen pixels per world unit.
    float PixelsPerUnit() const { return screenSize.y / (2.0f * halfHeight); }
    float HalfWidth() const { return halfHeight * screenSize.x / screenSize.y; }

    // (x, y) screen pixels and z the depth in front of the camera -> world point.
    glm::vec3 ScreenToWorld(glm::vec3 screen) const;
    // World point -> (x, y) screen pixels and z its depth in front of the camera.
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    glm::vec2 WorldToDevice(glm::vec3 world) const;
    glm::vec2 ScreenToDevice(glm::vec2 screen) const { return {screen.x, screenSize.y - screen.y}; }
    // Device quad of four world corners given in the order bottom-left, top-left, top-right, bottom-right.
    Quad DeviceQuad(const std::array<glm::vec3, 4>& corners) const;
};

} // namespace sudsy
