/*
 * Maps points between world units, screen pixels and device pixels, with the camera's position at
 * the centre of the screen.
 */
#include "platform/render/camera_view.h"

namespace sudsy {

glm::vec3 CameraView::ScreenToWorld(glm::vec3 screen) const {
    // At 720 pixels high and half-height 5 this is 72, so the right edge of a 1280 wide screen
    // lies 640 / 72 = 8.89 units from the camera.
    const float ppu = PixelsPerUnit();
    return {position.x + (screen.x - screenSize.x * 0.5f) / ppu, position.y + (screen.y - screenSize.y * 0.5f) / ppu,
            position.z + screen.z};
}

// Undoes ScreenToWorld, so the two must change together.
glm::vec3 CameraView::WorldToScreen(glm::vec3 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - position.x) * ppu + screenSize.x * 0.5f, (world.y - position.y) * ppu + screenSize.y * 0.5f,
            world.z - position.z};
}

glm::vec2 CameraView::WorldToDevice(glm::vec3 world) const {
    const glm::vec3 screen = WorldToScreen(world);
    return ScreenToDevice({screen.x, screen.y});
}

Quad CameraView::DeviceQuad(const std::array<glm::vec3, 4>& corners) const {
    // Quads run from the picture's top-left clockwise; world corners from its bottom-left.
    return {
        {WorldToDevice(corners[1]), WorldToDevice(corners[2]), WorldToDevice(corners[3]), WorldToDevice(corners[0])}};
}

} // namespace sudsy
