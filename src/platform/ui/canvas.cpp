/*
 * Sizes and places a root canvas so that it fills its camera's view. Layout takes the screen size
 * and the camera view, derives the canvas size in canvas pixels and the world size of one pixel,
 * and writes both to the RectTransform and Transform. Nested canvases are left alone, so the walks
 * up the hierarchy decide which canvas is laid out.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder, 0)
        .doc("Root canvases draw in increasing sorting order, then in hierarchy order; all of them above the world.")
        .field("planeDistance", &Canvas::planeDistance, 100.0f)
        .doc("the distance in front of the camera the canvas sits at")
        .field("worldCamera", &Canvas::worldCamera)
        .doc("Empty: the main camera.")
        .about("A root of UI drawn \"screen space with camera\": a 1920 x 1080 reference canvas scaled to match the "
               "screen height, placed `planeDistance` in front of its camera and exactly filling its view. The canvas "
               "is therefore (screen width / scale) x 1080 canvas pixels (wider on a 20:9 screen, never stretched), "
               "and one canvas pixel is 2 * orthographicSize / 1080 world units (10 / 1080 with the usual half-height "
               "5): a UI object's world position is where it appears, in the world camera's units.  A root canvas "
               "drives its own transform and RectTransform (size, pivot in the middle, position, scale, no rotation). "
               "A Canvas under another canvas is an ordinary part of its parent's UI.");
}

void Canvas::Awake() {
    Layout();
}

void Canvas::OnEnable() {
    Layout();
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Each canvas met on the way up replaces the one before, so the topmost remains. The walk
    // starts at the object itself, while IsRootCanvas starts at the parent.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = RootOf(GetGameObject());
    return root != nullptr ? root : this;
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen(Camera::ScreenSize());
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

glm::vec2 Canvas::CanvasSize() const {
    // The side that decides the scale is exactly the reference's, without rounding.
    const glm::vec2 screen(Camera::ScreenSize());
    // Compares the aspect ratios by cross-multiplying. A 2560 x 1080 screen gives 2764800 >=
    // 2073600, so the height decides and the canvas is 2560 x 1080. A 1024 x 768 screen gives
    // 1105920 < 1474560, so the width decides and the canvas is 1920 x 1440.
    if (screen.x * kReferenceHeight >= screen.y * kReferenceWidth) {
        return {screen.x * kReferenceHeight / screen.y, kReferenceHeight};
    }
    return {kReferenceWidth, screen.y * kReferenceWidth / screen.x};
}

CameraView Canvas::View() const {
    if (const Camera* camera = worldCamera.get()) {
        return camera->View();
    }
    return Camera::MainView();
}

RectTransform& Canvas::GetRectTransform() {
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        return *rect;
    }
    // Inert objects get no component added: they share one instance that is never deleted, so the
    // returned reference stays valid. What is written through it is seen by every inert object.
    if (GetGameObject().IsInert()) {
        static RectTransform* inert = new RectTransform();
        return *inert;
    }
    return *GetGameObject().AddComponent<RectTransform>();
}

void Canvas::Layout() {
    if (!IsRootCanvas() || GetGameObject().IsInert()) {
        return;
    }
    const CameraView view = View();
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(CanvasSize());

    // One canvas pixel is the world height of the view over the canvas height: the canvas fills the view.
    Transform& transform = GetTransform();
    const float unitsPerPixel = 2.0f * view.halfHeight / CanvasSize().y;
    const Transform* parent = transform.Parent();
    // A root canvas may still have a scaled parent that is no canvas. Dividing by that scale
    // cancels it: with 10 / 1080 units per pixel and a parent scale of 2, the local scale is 5 /
    // 1080.
    const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(unitsPerPixel) / parentScale);
    transform.SetPosition(view.position + glm::vec3(0.0f, 0.0f, planeDistance));
}

} // namespace sudsy
