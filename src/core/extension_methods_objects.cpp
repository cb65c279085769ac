// Geometry, transforms and the hand hint of ExtensionMethods.
#include <cmath>

#include "core/extension_methods.h"
#include "core/extension_methods_support.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

using extension_detail::Live;
using extension_detail::Need;

namespace {

// Dragged objects sit this far in front of the camera.
constexpr float kDragDepth = 100.0f;
const glm::vec2 kHouseAdHiddenPosition{-370.0f, -180.0f};

} // namespace

// Meant to be called repeatedly while dragging: each call reads the pointer afresh and replaces
// the object's whole position, z included.
void ExtensionMethods::getMousePosition(GameObject* obj) {
    if (!Live("getMousePosition", obj)) {
        return;
    }
    GameObject* cameraObject = GameObject::Find("Main Camera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) {
        Log::Debug("ExtensionMethods.getMousePosition: no \"Main Camera\" with a camera; nothing done");
        return;
    }
    const glm::vec2 pointer = Input::PointerPosition();
    obj->GetTransform().SetPosition(camera->ScreenToWorldPoint(pointer.x, pointer.y, kDragDepth));
}

// Measures in the x/y plane and ignores depth: (0, 0, 5) and (3, 4, 100) are 5 apart. A missing
// object gives 0, the same result as two objects at one spot.
float ExtensionMethods::getDistance(GameObject* obj, GameObject* targetObj) {
    if (!Live("getDistance", obj) || !Live("getDistance", targetObj, "targetObj")) {
        return 0.0f;
    }
    const glm::vec3 a = obj->GetTransform().Position();
    const glm::vec3 b = targetObj->GetTransform().Position();
    return glm::length(glm::vec2(b) - glm::vec2(a));
}

bool ExtensionMethods::CheckHit(GameObject* obj, GameObject* targetObj, float maxX, float maxY) {
    if (!Live("CheckHit", obj) || !Live("CheckHit", targetObj, "targetObj")) {
        return false;
    }
    const glm::vec3 d = targetObj->GetTransform().Position() - obj->GetTransform().Position();
    // This is a box test with maxX and maxY as half extents around obj, not a radius. The
    // comparison is strict: with maxX 50 an offset of 49 can hit and one of exactly 50 misses. A
    // limit of zero or less rules out a hit.
    return std::abs(d.x) < maxX && std::abs(d.y) < maxY;
}

// The zero vector stands for a missing object, so callers who must tell it from the origin have to
// check the object themselves.
glm::vec3 ExtensionMethods::GetPosition(GameObject* obj) {
    return Live("GetPosition", obj) ? obj->GetTransform().Position() : glm::vec3(0.0f);
}

glm::vec3 ExtensionMethods::GetLocalPosition(GameObject* obj) {
    return Live("GetLocalPosition", obj) ? obj->GetTransform().LocalPosition() : glm::vec3(0.0f);
}

void ExtensionMethods::SetPosition(GameObject* obj, glm::vec3 Pos) {
    if (Live("SetPosition", obj)) {
        obj->GetTransform().SetPosition(Pos);
    }
}

void ExtensionMethods::SetPosition(GameObject* obj, float posX, float posY, float posZ) {
    SetPosition(obj, glm::vec3(posX, posY, posZ));
}

// The second check runs only if the first passes, so when both objects are missing just obj is
// logged.
void ExtensionMethods::SetPosition(GameObject* obj, GameObject* targetObj) {
    if (Live("SetPosition", obj) && Live("SetPosition", targetObj, "targetObj")) {
        obj->GetTransform().SetPosition(targetObj->GetTransform().Position());
    }
}

void ExtensionMethods::SetLocalPosition(GameObject* obj, glm::vec3 Pos) {
    if (Live("SetLocalPosition", obj)) {
        obj->GetTransform().SetLocalPosition(Pos);
    }
}

void ExtensionMethods::SetLocalPosition(GameObject* obj, float posX, float posY, float posZ) {
    SetLocalPosition(obj, glm::vec3(posX, posY, posZ));
}

// Copies the local coordinates as they are. Under different parents the two objects can therefore
// end up at different world positions; SetPosition is the one that makes them coincide.
void ExtensionMethods::SetLocalPosition(GameObject* obj, GameObject* targetObj) {
    if (Live("SetLocalPosition", obj) && Live("SetLocalPosition", targetObj, "targetObj")) {
        obj->GetTransform().SetLocalPosition(targetObj->GetTransform().LocalPosition());
    }
}

// The shift is applied to the world position and leaves z alone. Calls add up: two calls with x =
// 10 move the object by 20.
void ExtensionMethods::ObjectOffset(GameObject* obj, float x, float y) {
    if (Live("ObjectOffset", obj)) {
        Transform& transform = obj->GetTransform();
        transform.SetPosition(transform.Position() + glm::vec3(x, y, 0.0f));
    }
}

// Both objects must be present before anything changes, so a missing target leaves obj's position
// and visibility alone. The drag call at the end goes to targetObj and does not depend on visible.
void ExtensionMethods::SetPositionAndVisible(GameObject* obj, GameObject* targetObj, bool visible) {
    if (!Live("SetPositionAndVisible", obj) || !Live("SetPositionAndVisible", targetObj, "targetObj")) {
        return;
    }
    obj->GetTransform().SetPosition(targetObj->GetTransform().Position());
    obj->SetActive(visible);
    EnableDrag(targetObj, true);
}

glm::vec3 ExtensionMethods::GetScale(GameObject* obj) {
    return Live("GetScale", obj) ? obj->GetTransform().LocalScale() : glm::vec3(0.0f);
}

// Returns the sum of the local scales, not their average: three objects at scale 1 give (3, 3, 3).
// Empty references add nothing, and an empty list gives zero.
glm::vec3 ExtensionMethods::GetScale(const std::vector<Ref<GameObject>>& obj) {
    glm::vec3 sum(0.0f);
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            sum += object->GetTransform().LocalScale();
        }
    }
    return sum;
}

void ExtensionMethods::SetScale(GameObject* obj, float scaleValue) {
    SetScale(obj, scaleValue, scaleValue, scaleValue);
}

void ExtensionMethods::SetScale(GameObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
    if (Live("SetScale", obj)) {
        obj->GetTransform().SetLocalScale(glm::vec3(scaleValueX, scaleValueY, scaleValueZ));
    }
}

void ExtensionMethods::SetScale(GameObject* obj, GameObject* targetObj) {
    if (Live("SetScale", obj) && Live("SetScale", targetObj, "targetObj")) {
        obj->GetTransform().SetLocalScale(targetObj->GetTransform().LocalScale());
    }
}

void ExtensionMethods::SetRotation(GameObject* obj, float rotValueX, float rotValueY, float rotValueZ) {
    if (Live("SetRotation", obj)) {
        obj->GetTransform().SetEulerAngles(glm::vec3(rotValueX, rotValueY, rotValueZ));
    }
}

// Hands the target's rotation over directly, without a detour through Euler angles as in the
// overload that takes three numbers.
void ExtensionMethods::SetRotation(GameObject* obj, GameObject* targetObj) {
    if (Live("SetRotation", obj) && Live("SetRotation", targetObj, "targetObj")) {
        obj->GetTransform().SetRotation(targetObj->GetTransform().Rotation());
    }
}

void ExtensionMethods::SetPivot(GameObject* obj, GameObject* targetObj) {
    // Both lookups run before the test, so one call can log a problem with each object. The pivot
    // is changed only when both components were found.
    RectTransform* rect = Need<RectTransform>("SetPivot", obj, "RectTransform");
    RectTransform* target = Need<RectTransform>("SetPivot", targetObj, "RectTransform");
    if (rect && target) {
        rect->SetPivot(target->Pivot());
    }
}

void ExtensionMethods::HAdHideAndSetDefaultPos(GameObject* obj) {
    HAdHideAndSetPos(obj, kHouseAdHiddenPosition);
}

// Moving and hiding go together: without a RectTransform the object is neither moved nor
// deactivated. The position is an anchored one, not a world position.
void ExtensionMethods::HAdHideAndSetPos(GameObject* obj, glm::vec2 pos) {
    if (RectTransform* rect = Need<RectTransform>("HAdHideAndSetPos", obj, "RectTransform")) {
        rect->SetAnchoredPosition(pos);
        obj->SetActive(false);
    }
}

void ExtensionMethods::HideHand(GameObject* obj) {
    if (!Live("HideHand", obj)) {
        return;
    }
    // Tweens are stopped as well as the object hidden, because a looping one such as that of
    // arrowhandAnim has no end of its own.
    Tween::StopAll(obj);
    obj->SetActive(false);
}

} // namespace sudsy
