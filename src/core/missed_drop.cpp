/*
 * Sends a dragged object home after a miss and lets it be caught on the way. GlideHome records the
 * tween and its target in a shared list; DragStart looks there, so a catch in mid-glide yields the
 * target instead of the passing position.
 */
#include "core/missed_drop.h"

#include <algorithm>
#include <vector>

#include "core/settings_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

struct Glide {
    Ref<GameObject> object;
    TweenId tween;
    glm::vec3 home;
};

// The glides under way; an entry whose object is gone or whose tween has ended is dropped at the next call.
std::vector<Glide>& Glides() {
    static std::vector<Glide> glides;
    return glides;
}

// GlideHome calls this before adding a glide, so an object has at most one entry.
void Forget(GameObject* obj) {
    std::erase_if(Glides(), [obj](const Glide& glide) {
        return !glide.object || glide.object.get() == obj || !Tween::IsRunning(glide.tween);
    });
}

} // namespace

void MissedDrop::GlideHome(GameObject* obj, glm::vec3 home) {
    if (!obj) {
        return;
    }
    Forget(obj);
    Tween::StopAll(obj);
    const TweenId tween = Tween::MoveTo(obj, home, {.time = kGlideSeconds, .ease = EaseType::easeOutCubic});
    Glides().push_back({obj, tween, home});
    if (SettingsManager* sounds = SettingsManager::Instance.get()) {
        sounds->TryAgainSnd();
    }
}

glm::vec3 MissedDrop::DragStart(GameObject* obj) {
    if (!obj) {
        return glm::vec3(0.0f);
    }
    auto& glides = Glides();
    const auto glide =
        std::find_if(glides.begin(), glides.end(), [obj](const Glide& g) { return g.object.get() == obj; });
    glm::vec3 start = obj->GetTransform().Position();
    // Caught at x = 3 on the way to x = 0, the start is 0. Once the tween has ended, the current
    // position counts.
    if (glide != glides.end() && Tween::IsRunning(glide->tween)) {
        Tween::Stop(glide->tween);
        start = glide->home;
    }
    // Has to follow the read of home, because erasing invalidates the iterator.
    Forget(obj);
    return start;
}

} // namespace sudsy
