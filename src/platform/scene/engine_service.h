#pragma once

#include <filesystem>

namespace sudsy {

// A platform service that takes part in the frame (input, physics, tweens, rendering ...).
// Engine::Tick calls the hooks in the frame's fixed order; services are called in the order they were added.
class EngineService {
public:
    virtual ~EngineService() = default;
    // Phase 1: input and work handed over from other threads.
    virtual void PlatformEvents() {}
    // Phase 2, once per fixed step before FixedUpdate: the physics step and its contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // Phase 3: pointer events to the UI and EventTrigger components.
    virtual void DispatchPointer() {}
    // Phase 6: tweens, animators, particles.
    virtual void Animate() {}
    // Phase 7, after LateUpdate.
    virtual void Render() {}
    // Around a scene change at the end of a frame: the old scene's objects are gone / the new ones are awake.
    virtual void SceneUnloaded() {}
    virtual void SceneLoaded() {}
    // A scene likely to be loaded soon (its file), so that its assets can be got ready in the background.
    virtual void PrepareScene(const std::filesystem::path& /*file*/) {}
};

} // namespace sudsy
