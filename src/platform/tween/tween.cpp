/*
 * Gives static access to the tween service of the current engine. Calls fetch the service through
 * Service() anew and hand their arguments on unchanged, so no pointer outlives an engine change.
 * When no service is found, starting calls return an empty id, queries return zero or false, and
 * stops do nothing.
 */
#include "platform/tween/tween.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace sudsy {

// Looks for the engine first and then for its service; either one missing gives nullptr.
TweenService* Tween::Service() {
    Engine* engine = Engine::Current();
    TweenService* service = engine ? engine->GetService<TweenService>() : nullptr;
    // Lives as long as the program and is shared by all the calls below, so after the first miss
    // later ones are silent, even under another engine.
    static bool reported = false;
    if (!service && !reported) {
        reported = true;
        Log::Error("Tween: no running engine with a tween service; the tween is skipped");
    }
    return service;
}

TweenId Tween::MoveTo(GameObject* object, const glm::vec3& position, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->MoveTo(object, position, args) : TweenId{};
}

TweenId Tween::MoveFrom(GameObject* object, const glm::vec3& position, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->MoveFrom(object, position, args) : TweenId{};
}

// The points are passed on as a view, so they must stay valid until this call returns.
TweenId Tween::MovePath(GameObject* object, std::span<const glm::vec3> points, float speed, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->MovePath(object, points, speed, args) : TweenId{};
}

TweenId Tween::ScaleTo(GameObject* object, const glm::vec3& scale, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->ScaleTo(object, scale, args) : TweenId{};
}

TweenId Tween::RotateTo(GameObject* object, const glm::vec3& eulerDegrees, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->RotateTo(object, eulerDegrees, args) : TweenId{};
}

TweenId Tween::ValueTo(GameObject* owner, float from, float to, const TweenArgs& args) {
    TweenService* service = Service();
    return service ? service->ValueTo(owner, from, to, args) : TweenId{};
}

void Tween::Stop(TweenId id) {
    if (TweenService* service = Service()) {
        service->Stop(id);
    }
}

void Tween::StopAll(const GameObject* object) {
    if (TweenService* service = Service()) {
        service->StopAll(object);
    }
}

int Tween::Count(const GameObject* object) {
    TweenService* service = Service();
    return service ? service->Count(object) : 0;
}

bool Tween::IsRunning(TweenId id) {
    TweenService* service = Service();
    // A missing service reads the same as a tween that is not running.
    return service && service->IsRunning(id);
}

float Tween::Duration(TweenId id) {
    TweenService* service = Service();
    return service ? service->Duration(id) : 0.0f;
}

} // namespace sudsy
