// The tween wrappers of ExtensionMethods: each fixes the kind, ease curve, loop and callback of one tween.
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/extension_methods.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

// False (logged at debug level) when one of the named objects is missing.
bool Present(const char* member, std::initializer_list<std::pair<const char*, const GameObject*>> objects) {
    // Objects are checked in the order listed and the search ends at the first missing one, so a
    // single call logs at most one name.
    for (const auto& [name, object] : objects) {
        if (!object || object->IsInert()) {
            Log::Debug(std::string("ExtensionMethods.") + member + ": " + name + " is missing; no tween");
            return false;
        }
    }
    return true;
}

// The target is not checked here or by Present, so a missing ScriptRef does not keep the tween
// from starting. The optional separates "no parameter" from a parameter of 0, which is still
// passed on as a value.
TweenCallback Callback(GameObject* target, const std::string& method, std::optional<int> param = std::nullopt) {
    return {method, target, param ? Value(*param) : Value()};
}

// Dereferences without a check; callers must have run the object through Present first.
glm::vec3 PositionOf(const GameObject* object) {
    return object->GetTransform().Position();
}

// Places obj on `start` (after activating it, if asked), then moves it to `target`.
void MoveFromStart(GameObject* obj, const glm::vec3& start, bool activate, const glm::vec3& target,
                   const TweenArgs& args) {
    if (activate) {
        obj->SetActive(true);
    }
    // MoveTo is given an end point but no start, so the object has to stand on start before the
    // tween is created.
    obj->GetTransform().SetPosition(start);
    Tween::MoveTo(obj, target, args);
}

// Shared path of the moves between two scene objects. It activates obj, and the end point is fixed
// at the call: if endPosObj moves later, the tween still heads for the old position.
void MoveBetween(const char* member, GameObject* obj, GameObject* startPosObj, GameObject* endPosObj,
                 const TweenArgs& args) {
    if (!Present(member, {{"obj", obj}, {"startPosObj", startPosObj}, {"endPosObj", endPosObj}})) {
        return;
    }
    // Both ends are read before obj moves (either may hang below it).
    const glm::vec3 start = PositionOf(startPosObj);
    const glm::vec3 end = PositionOf(endPosObj);
    MoveFromStart(obj, start, true, end, args);
}

// Unlike MoveBetween, this leaves the active state alone, so an inactive obj is moved but stays
// inactive.
void MoveToPosition(GameObject* obj, GameObject* startPosObj, const glm::vec3& Position, const TweenArgs& args) {
    if (!Present("moveTo", {{"obj", obj}, {"startPosObj", startPosObj}})) {
        return;
    }
    MoveFromStart(obj, PositionOf(startPosObj), false, Position, args);
}

// Activates obj, puts it on `from`'s position and lets it glide back to where it stands.
void MoveBack(const char* member, const char* fromName, GameObject* obj, GameObject* from, const TweenArgs& args) {
    if (!Present(member, {{"obj", obj}, {fromName, from}})) {
        return;
    }
    obj->SetActive(true);
    // The glide ends where obj stands at the time of the call, so obj must already be in its final
    // place.
    Tween::MoveFrom(obj, PositionOf(from), args);
}

// Sets neither a start scale nor the active state; the tween begins from the scale obj has now.
// PopUp is the variant that sets both.
void ScaleTo(const char* member, GameObject* obj, const glm::vec3& scale, const TweenArgs& args) {
    if (!Present(member, {{"obj", obj}})) {
        return;
    }
    Tween::ScaleTo(obj, scale, args);
}

void PopUp(GameObject* obj, float StartScale, float endScale, float time, TweenCallback onComplete) {
    if (!Present("popUp", {{"obj", obj}})) {
        return;
    }
    obj->SetActive(true);
    // The start scale replaces all three axes, so the earlier scale, including uneven proportions,
    // is lost. The tween then ends at endScale on each axis.
    obj->GetTransform().SetLocalScale(glm::vec3(StartScale));
    Tween::ScaleTo(obj, glm::vec3(endScale), {.time = time, .ease = EaseType::spring, .onComplete = onComplete});
}

// The tween is started on obj, but nothing here changes its transform or active state. The update
// callback goes to ScriptRef, which may be a different object, and has no parameter of its own set
// here.
void ValueRun(GameObject* obj, float fromValue, float toValue, float time, GameObject* ScriptRef,
              const std::string& onUpdate, TweenCallback onComplete) {
    if (!Present("ValueUpdate", {{"obj", obj}})) {
        return;
    }
    Tween::ValueTo(
        obj, fromValue, toValue,
        {.time = time, .ease = EaseType::linear, .onUpdate = Callback(ScriptRef, onUpdate), .onComplete = onComplete});
}

constexpr EaseType kLinear = EaseType::linear;

} // namespace

// Repeats the trip with LoopType::loop, with no completion callback, until something stops it;
// ExtensionMethods::HideHand does so by stopping the object's tweens.
void ExtensionMethods::arrowhandAnim(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time) {
    MoveBetween("arrowhandAnim", obj, startPosObj, endPosObj, {.time = time, .ease = kLinear, .loop = LoopType::loop});
}

void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time) {
    MoveBetween("moveTo", obj, startPosObj, endPosObj, {.time = time, .ease = kLinear});
}

void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time,
                              GameObject* ScriptRef, const std::string& onComplete) {
    MoveBetween("moveTo", obj, startPosObj, endPosObj,
                {.time = time, .ease = kLinear, .onComplete = Callback(ScriptRef, onComplete)});
}

// paramInt is bound when the tween is created, so the callback gets the value from the time of
// this call.
void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time,
                              GameObject* ScriptRef, const std::string& onComplete, int paramInt) {
    MoveBetween("moveTo", obj, startPosObj, endPosObj,
                {.time = time, .ease = kLinear, .onComplete = Callback(ScriptRef, onComplete, paramInt)});
}

// Takes a fixed world point as the end. In contrast to the overloads with endPosObj, it does not
// activate obj.
void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, glm::vec3 Position, float time) {
    MoveToPosition(obj, startPosObj, Position, {.time = time, .ease = kLinear});
}

void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, glm::vec3 Position, float time,
                              GameObject* ScriptRef, const std::string& onComplete) {
    MoveToPosition(obj, startPosObj, Position,
                   {.time = time, .ease = kLinear, .onComplete = Callback(ScriptRef, onComplete)});
}

void ExtensionMethods::moveTo(GameObject* obj, GameObject* startPosObj, float addX, float addY, float time) {
    if (!Present("moveTo", {{"obj", obj}, {"startPosObj", startPosObj}})) {
        return;
    }
    const glm::vec3 start = PositionOf(startPosObj);
    // The offset counts from startPosObj, not from where obj was, and the end depth is fixed at 0.
    // From (10, 20, 5) with addX 3 and addY -4 the target is (13, 16, 0), so z changes during the
    // move too.
    MoveFromStart(obj, start, false, glm::vec3(start.x + addX, start.y + addY, 0.0f), {.time = time, .ease = kLinear});
}

// Differs from arrowhandAnim in the loop type: pingPong travels back and forth instead of starting
// over at startPosObj.
void ExtensionMethods::moveToLoop(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time) {
    MoveBetween("moveToLoop", obj, startPosObj, endPosObj, {.time = time, .ease = kLinear, .loop = LoopType::pingPong});
}

// The number is cast to EaseType without a range check, so callers must pass the value of an
// existing enumerator. Renumbering the enum would change the curve for callers that pass plain
// numbers.
void ExtensionMethods::moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType,
                                    float time) {
    MoveBetween("moveToEffect", obj, startPosObj, endPosObj, {.time = time, .ease = EaseType(easeType)});
}

void ExtensionMethods::moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType,
                                    float time, GameObject* ScriptRef, const std::string& onComplete) {
    MoveBetween("moveToEffect", obj, startPosObj, endPosObj,
                {.time = time, .ease = EaseType(easeType), .onComplete = Callback(ScriptRef, onComplete)});
}

void ExtensionMethods::moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType,
                                    float time, GameObject* ScriptRef, const std::string& onComplete, int paramInt) {
    MoveBetween("moveToEffect", obj, startPosObj, endPosObj,
                {.time = time, .ease = EaseType(easeType), .onComplete = Callback(ScriptRef, onComplete, paramInt)});
}

// The movement runs from endPosObj to the place where obj stands, because MoveBack treats the
// object it is given as the origin. The start object plays no part and may be null.
void ExtensionMethods::moveToEffectHome(GameObject* obj, GameObject* /*startPosObj*/, GameObject* endPosObj,
                                        int easeType, float time, GameObject* ScriptRef, const std::string& onComplete,
                                        int paramInt) {
    MoveBack("moveToEffectHome", "endPosObj", obj, endPosObj,
             {.time = time, .ease = EaseType(easeType), .onComplete = Callback(ScriptRef, onComplete, paramInt)});
}

// The reverse of moveToEffect: startPosObj is the origin, and obj's own position at the call is
// the destination. No end object is needed, but obj must not have been moved away beforehand.
void ExtensionMethods::moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time) {
    MoveBack("moveFromEffect", "startPosObj", obj, startPosObj, {.time = time, .ease = EaseType(easeType)});
}

void ExtensionMethods::moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time,
                                      GameObject* ScriptRef, const std::string& onComplete) {
    MoveBack("moveFromEffect", "startPosObj", obj, startPosObj,
             {.time = time, .ease = EaseType(easeType), .onComplete = Callback(ScriptRef, onComplete)});
}

void ExtensionMethods::moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time,
                                      GameObject* ScriptRef, const std::string& onComplete, int paramInt) {
    MoveBack("moveFromEffect", "startPosObj", obj, startPosObj,
             {.time = time, .ease = EaseType(easeType), .onComplete = Callback(ScriptRef, onComplete, paramInt)});
}

// Glides from obj's current position to the given one in 0.3 seconds instead of jumping, so code
// that runs right after the call must not expect obj to be there yet.
void ExtensionMethods::resetObjPos(GameObject* obj, glm::vec3 Position, bool /*HideAfterAnim*/) {
    if (!Present("resetObjPos", {{"obj", obj}})) {
        return;
    }
    Tween::MoveTo(obj, Position, {.time = 0.3f, .ease = kLinear});
}

void ExtensionMethods::RotateToZ(GameObject* obj, GameObject* startRotation, float endRotation, float time) {
    if (!Present("RotateToZ", {{"obj", obj}, {"startRotation", startRotation}})) {
        return;
    }
    const glm::quat q = startRotation->GetTransform().Rotation();
    // RotateTo receives end angles but no start, so the start rotation has to be in place first.
    // No ease is named for this tween, which leaves the choice to the default in TweenArgs.
    obj->GetTransform().SetRotation(q);
    Tween::RotateTo(obj, glm::vec3(q.x, q.y, endRotation), {.time = time});
}

void ExtensionMethods::scaleTo(GameObject* obj, float x, float y, float z, float time) {
    ScaleTo("scaleTo", obj, {x, y, z}, {.time = time, .ease = kLinear});
}

void ExtensionMethods::scaleTo(GameObject* obj, float x, float y, float z, float time, GameObject* ScriptRef,
                               const std::string& onComplete) {
    ScaleTo("scaleTo", obj, {x, y, z}, {.time = time, .ease = kLinear, .onComplete = Callback(ScriptRef, onComplete)});
}

void ExtensionMethods::scaleTo(GameObject* obj, float x, float y, float z, float time, GameObject* ScriptRef,
                               const std::string& onComplete, int paramInt) {
    ScaleTo("scaleTo", obj, {x, y, z},
            {.time = time, .ease = kLinear, .onComplete = Callback(ScriptRef, onComplete, paramInt)});
}

// Swings between the scale at the call and (x, y, z) without end. The first scale is not stored
// here, so a caller who stops the tween must restore it.
void ExtensionMethods::scaleToLoop(GameObject* obj, float x, float y, float z, float time) {
    ScaleTo("scaleToLoop", obj, {x, y, z}, {.time = time, .ease = kLinear, .loop = LoopType::pingPong});
}

// The empty braces stand for a default callback, so nothing is reported when the animation ends.
void ExtensionMethods::popUp(GameObject* obj, float StartScale, float endScale, float time) {
    PopUp(obj, StartScale, endScale, time, {});
}

void ExtensionMethods::popUp(GameObject* obj, float StartScale, float endScale, float time, GameObject* ScriptRef,
                             const std::string& onComplete) {
    PopUp(obj, StartScale, endScale, time, Callback(ScriptRef, onComplete));
}

void ExtensionMethods::popUp(GameObject* obj, float StartScale, float endScale, float time, GameObject* ScriptRef,
                             const std::string& onComplete, int paramInt) {
    PopUp(obj, StartScale, endScale, time, Callback(ScriptRef, onComplete, paramInt));
}

void ExtensionMethods::DreamShow(GameObject* obj) {
    if (!Present("DreamShow", {{"obj", obj}})) {
        return;
    }
    obj->SetActive(true);
    Transform& transform = obj->GetTransform();
    // The scale must be read before the next line zeroes it, since it is the tween's target. Only
    // x is read and then used for all axes: (2, 2, 2) comes back as (2, 2, 2), so obj should be
    // evenly scaled and not at zero when this is called.
    const float scale = transform.LocalScale().x;
    transform.SetLocalScale(glm::vec3(0.0f));
    // easeOutBack runs slightly past the full size before settling on it.
    Tween::ScaleTo(obj, glm::vec3(scale), {.time = 1.0f, .ease = EaseType::easeOutBack});
}

// Counterpart of DreamShow. It shrinks to scale zero but leaves obj active, and it does not keep
// the old size, so a caller has to set a scale again before the next DreamShow.
void ExtensionMethods::DreamHide(GameObject* obj) {
    if (!Present("DreamHide", {{"obj", obj}})) {
        return;
    }
    obj->SetActive(true);
    Tween::ScaleTo(obj, glm::vec3(0.0f), {.time = 1.0f, .ease = EaseType::easeInBack});
}

// Both callbacks go to the same ScriptRef; the shorter overload passes an empty completion
// callback instead.
void ExtensionMethods::ValueUpdate(GameObject* obj, float fromValue, float toValue, float time, GameObject* ScriptRef,
                                   const std::string& onUpdate, const std::string& onComplete) {
    ValueRun(obj, fromValue, toValue, time, ScriptRef, onUpdate, Callback(ScriptRef, onComplete));
}

void ExtensionMethods::ValueUpdate(GameObject* obj, float fromValue, float toValue, float time, GameObject* ScriptRef,
                                   const std::string& onUpdate) {
    ValueRun(obj, fromValue, toValue, time, ScriptRef, onUpdate, {});
}

void ExtensionMethods::FadeTo(GameObject* obj, float startVal, float endVal, float time) {
    if (!Present("FadeTo", {{"obj", obj}})) {
        return;
    }
    // Activation comes before the image check, so an object without an image still becomes active
    // although no fade starts.
    obj->SetActive(true);
    auto* image = obj->GetComponent<Image>();
    if (!image) {
        Log::Debug("ExtensionMethods.FadeTo: '" + obj->Path() + "' has no image; no fade");
        return;
    }
    // CrossFadeAlpha takes just the end value, so the start alpha must be set beforehand. It is
    // set on the canvas renderer, not in the image's colour.
    image->GetCanvasRenderer().SetAlpha(startVal);
    image->CrossFadeAlpha(endVal, time, true);
}

// Empty references are passed on rather than skipped; the single-object overload logs each of them
// and the loop carries on. The fades are started in the same pass, so they run side by side.
void ExtensionMethods::FadeTo(const std::vector<Ref<GameObject>>& obj, float startVal, float endVal, float time) {
    for (const auto& entry : obj) {
        FadeTo(entry.get(), startVal, endVal, time);
    }
}

} // namespace sudsy
