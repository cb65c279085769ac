/*
 * Works out what the game sees: finds the main camera, reads the screen's size and builds a
 * CameraView from both. The view is built anew on each call from the object's position and the
 * current size, so a resized window or a moved camera shows at once. The point conversions go
 * through that view.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/render_service.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

constexpr glm::ivec2 kHeadlessScreen{1280, 720};

Camera* EnabledCamera(GameObject* object) {
    Camera* camera = object != nullptr ? object->GetComponent<Camera>() : nullptr;
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

// A screen narrower than `minAspect` sees more above and below, never less at the sides.
void KeepWidthOfAspect(CameraView& view, float minAspect) {
    // On a 4:3 screen (1.333 against 1.778 for 16:9) a half-height of 5 becomes 6.67; the
    // half-width is then 6.67 * 1.333 = 8.89, the same as at 16:9.
    const float aspect = view.screenSize.x / view.screenSize.y;
    // A zero, negative or non-finite minAspect leaves the height alone.
    if (std::isfinite(minAspect) && minAspect > 0.0f && aspect < minAspect) {
        view.halfHeight *= minAspect / aspect;
    }
}

} // namespace

void Camera::describe(TypeInfo<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize, 5.0f)
        .doc("half the view's height in world units")
        .field("minAspect", &Camera::minAspect, kReferenceAspect)
        .doc("The narrowest aspect that still shows the full 16:9 width: a narrower screen sees more above and below.")
        .field("backgroundColor", &Camera::backgroundColor)
        .doc("What the frame is cleared to (the main camera's is used).")
        .about("An orthographic camera at its object's world position (its rotation is not applied), looking along +z. "
               "`orthographicSize` is the half-height of the view in world units. The screen is the render device's "
               "target (1280 x 720 when no render service runs). Screen points: pixels, origin bottom-left, y up.");
}

Camera* Camera::Main() {
    // A tagged object without an enabled camera does not end the search: the named object is tried
    // next.
    if (Camera* tagged = EnabledCamera(GameObject::FindWithTag("MainCamera"))) {
        return tagged;
    }
    return EnabledCamera(GameObject::Find("Main Camera"));
}

CameraView Camera::MainView() {
    if (const Camera* main = Main()) {
        return main->View();
    }
    CameraView view;
    view.screenSize = glm::vec2(ScreenSize());
    KeepWidthOfAspect(view, kReferenceAspect);
    return view;
}

glm::ivec2 Camera::ScreenSize() {
    if (RenderService* service = RenderService::Current()) {
        const glm::ivec2 size = service->ScreenSize();
        // A size with a zero side counts as no screen, since Aspect and the views divide by the
        // height.
        if (size.x > 0 && size.y > 0) {
            return size;
        }
    }
    return kHeadlessScreen;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = GetTransform().Position();
    view.screenSize = glm::vec2(ScreenSize());
    // NaN fails the first test and infinity the second; the view then keeps its default
    // half-height.
    if (orthographicSize > 0.0f && std::isfinite(orthographicSize)) {
        view.halfHeight = orthographicSize;
    } else {
        // One flag for the whole process: after the first report, other cameras with a bad size
        // fall back silently.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error("Camera on '" + GetGameObject().Path() + "': orthographicSize " +
                       std::to_string(orthographicSize) + " is not a positive size; using 5");
        }
    }
    KeepWidthOfAspect(view, minAspect);
    return view;
}

float Camera::Aspect() const {
    const glm::vec2 size(ScreenSize());
    return size.x / size.y;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return View().ScreenToWorld(screen);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return View().WorldToScreen(world);
}

} // namespace sudsy
