/*
 * Turns world points into screen points through the main camera and injects them as pointer
 * events, with a frame after each.
 */
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace sudsy::test {

glm::vec2 TestWorld::WorldToScreen(glm::vec2 world) {
    return glm::vec2(Camera::MainView().WorldToScreen(glm::vec3(world, 0.0f)));
}

void TestWorld::Tap(glm::vec2 world) {
    Input::InjectPointerDown(WorldToScreen(world));
    Step();
    Input::InjectPointerUp(WorldToScreen(world));
    Step();
}

void TestWorld::Drag(glm::vec2 from, glm::vec2 to, int moves) {
    Input::InjectPointerDown(WorldToScreen(from));
    Step();
    for (int i = 1; i <= moves; ++i) {
        // With 10 moves from x 0 to x 5 the pointer goes to 0.5, 1.0 and so on up to 5. The cast
        // keeps the division from rounding down to 0.
        Input::InjectPointerMove(WorldToScreen(from + (to - from) * (static_cast<float>(i) / moves)));
        Step();
    }
    Input::InjectPointerUp(WorldToScreen(to));
    Step();
}

void TestWorld::DragObject(const GameObject& object, const GameObject& target, int moves) {
    Drag(glm::vec2(object.GetTransform().Position()), glm::vec2(target.GetTransform().Position()), moves);
}

} // namespace sudsy::test
