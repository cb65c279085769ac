/*
 * Moves an object along a path and runs a chain of delayed calls beside it. StartAnimation creates
 * the path tween, GetTime derives the share per point from its duration, and AddPathPoint then
 * reschedules itself until the points run out. OnAnim follows the tween's updates, and DoInvoke
 * ends the trip by stopping tweens and pending calls and resetting the counter. pathCount links
 * the two strands: the chain advances it and OnAnim reads it as the index of the next point.
 */
#include "behaviours/path_anim_control.h"

#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace sudsy {

// The method names here are the same strings that Invoke and the tween callbacks use below, so
// rename both sides together. timeTravel and pathCount are left out because they are working state
// of a trip.
void PathAnimControl::describe(TypeInfo<PathAnimControl>& t) {
    t.field("isDefaultStart", &PathAnimControl::isDefaultStart, false)
        .field("isScissor", &PathAnimControl::isScissor, false)
        .doc("Turn the object like the point it is heading for (scissors following a cut).")
        .field("isShoemake", &PathAnimControl::isShoemake, false)
        .field("isShoeCut", &PathAnimControl::isShoeCut, false)
        .field("soundId", &PathAnimControl::soundId, 0)
        .doc("Particle clip played at every point.")
        .field("animSpeed", &PathAnimControl::animSpeed, 0.0f)
        .doc("World units per second; 0 or less takes 1 s for the whole path.")
        .field("lineStartFill", &PathAnimControl::lineStartFill, 0.0f)
        .field("lineEndFill", &PathAnimControl::lineEndFill, 1.0f)
        .field("line", &PathAnimControl::line)
        .doc("An object with a filled UI image; optional.")
        .field("poses", &PathAnimControl::poses)
        .field("Oncomplete", &PathAnimControl::Oncomplete)
        .method("StartAnimation", &PathAnimControl::StartAnimation)
        .method("GetTime", &PathAnimControl::GetTime)
        .doc("Called by name 0.1 s after the start: reads the path's duration.")
        .method("AddPathPoint", &PathAnimControl::AddPathPoint)
        .method("OnAnim", &PathAnimControl::OnAnim)
        .doc("Tween callbacks: every update, and the end of the path.")
        .method("DoInvoke", &PathAnimControl::DoInvoke)
        .method("FillUpdate", &PathAnimControl::FillUpdate)
        .about("Sends its object along a smooth path through the points of poses at animSpeed world units per second "
               "(linear). Each point takes an equal share of the path's time (timeTravel); one share after the first "
               "0.1 s a point is hidden with a particle sound, and an optional line's fill runs from lineStartFill to "
               "lineEndFill meanwhile. At the end of the path the line is full, Oncomplete fires and the object "
               "deactivates itself.");
}

void PathAnimControl::Start() {
    if (isDefaultStart) {
        StartAnimation();
    }
}

void PathAnimControl::StartAnimation() {
    if (poses.empty()) {
        Log::Info("Path Points Not Set");
        return;
    }
    // A second start while the object is on its way (a child tapping again) would run two chains of point hides
    // over one path and overrun it; the running trip simply goes on.
    if (Tween::Service() != nullptr && Tween::Service()->IsRunning(m_path)) {
        return;
    }
    // DoInvoke leaves the object inactive, so a later trip has to switch it on again before the
    // tween is made.
    GameObject& self = GetGameObject();
    self.SetActive(true);
    // The positions are gathered in the order of poses before the tween is made; AddPathPoint and
    // OnAnim index the same list, so its order and length must stay fixed during a trip.
    std::vector<glm::vec3> points;
    points.reserve(poses.size());
    for (const Ref<GameObject>& pose : poses) {
        points.push_back(ExtensionMethods::GetPosition(pose.get()));
    }
    m_path = Tween::MovePath(
        &self, points, animSpeed,
        {.ease = EaseType::linear, .onUpdate = {.method = "OnAnim"}, .onComplete = {.method = "DoInvoke"}});
    Invoke("GetTime", kTimeCheckDelay);
}

void PathAnimControl::GetTime() {
    const float duration = Tween::Duration(m_path);
    // StartAnimation refuses an empty list, so the divisor is at least 1 on the normal route. A 4
    // s path with 4 points gives a share of 1 s, and the hides fall due at about 1.1, 2.1, 3.1 and
    // 4.1 s.
    timeTravel = duration / static_cast<float>(poses.size());
    if (GameObject* fill = line.get()) {
        fill->SetActive(true);
        ExtensionMethods::FillValue(fill, 0.0f);
        // Owned by this object, so that the end of the path stops it before the line is filled up.
        ExtensionMethods::ValueUpdate(&GetGameObject(), lineStartFill, lineEndFill, duration, &GetGameObject(),
                                      "FillUpdate");
    }
    Invoke("AddPathPoint", timeTravel);
}

void PathAnimControl::AddPathPoint() {
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->PlayParticleSnd(soundId);
    }
    if (GameObject* point = ConfigAt(poses, pathCount, "PathAnimControl.poses", "point").get()) {
        point->SetActive(false);
    }
    // Counted up after the hide, so pathCount is both the number of points handled and the index
    // of the next one. The test below ends the chain after the last point.
    ++pathCount;
    if (pathCount < static_cast<int>(poses.size())) {
        Invoke("AddPathPoint", timeTravel);
    }
}

void PathAnimControl::OnAnim() {
    // The bound is needed because pathCount equals the size of poses once the last point has been
    // handled, while the tween may still send updates.
    if (isScissor && pathCount < static_cast<int>(poses.size())) {
        ExtensionMethods::SetRotation(&GetGameObject(), poses[static_cast<std::size_t>(pathCount)].get());
    }
}

void PathAnimControl::DoInvoke() {
    // The fill tween belongs to this object as well, so it must stop before the line is set to
    // full, or a later update could lower the fill again.
    Tween::StopAll(&GetGameObject());
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->StopSounds();
    }
    // Drops calls still waiting, such as a hide due at 4.1 s on a path that ended at 4 s; it would
    // otherwise count into the next trip.
    CancelInvoke();
    pathCount = 0;
    if (GameObject* fill = line.get()) {
        ExtensionMethods::FillValue(fill, 1.0f);
    }
    // The counter is already reset and the line full when listeners run; the object is switched
    // off only after they return.
    Oncomplete.Invoke();
    GetGameObject().SetActive(false);
}

void PathAnimControl::FillUpdate(float value) {
    ExtensionMethods::FillValue(line.get(), value);
}

} // namespace sudsy
