#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/engine_service.h"
#include "platform/scene/ref.h"

namespace sudsy {

class Animator;
class AnimatorController;
class Engine;
class ParticleSystem;

// Runs the animators and particle systems that are enabled on active objects, in the Animate phase (after the
// tweens when installed after them): animators first, then particles, each in the order they were switched on.
// An exception from one of them ends its step with a logged error; the others go on. Components may switch each
// other on and off meanwhile.
class AnimationService : public EngineService {
public:
    explicit AnimationService(Engine& engine);
    ~AnimationService() override;

    // The running engine's animation service, or nullptr.
    static AnimationService* Current();

    void Animate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    int AnimatorCount() const;
    int ParticleSystemCount() const;

    // The controller file under `assetRoot`, read once while any animator holds it (see AnimatorController::LoadFile).
    std::shared_ptr<const AnimatorController> LoadController(const std::string& assetPath,
                                                             const std::filesystem::path& assetRoot,
                                                             std::vector<std::string>& problems);

private:
    // Components in the order they were added; removal while the list is walked leaves a hole, closed afterwards.
    template <class T> class Playing {
    public:
        void Add(T& item);
        void Remove(T& item, bool walking);
        void Compact();
        int Count() const;
        template <class F> void ForEach(F&& visit);

    private:
        std::vector<Ref<T>> m_items;
        bool m_holes = false;
    };

    static int& SlotOf(Animator& animator);
    static int& SlotOf(ParticleSystem& system);

    Engine& m_engine;
    Playing<Animator> m_animators;
    Playing<ParticleSystem> m_particles;
    bool m_walking = false;
    std::unordered_map<std::string, std::weak_ptr<const AnimatorController>> m_controllers;
};

// Adds the animation service to the engine (once); returns it.
AnimationService& InstallAnimation(Engine& engine);

} // namespace sudsy
