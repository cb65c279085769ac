/*
 * Keeps the animators and particle systems that are switched on and steps them once per Animate,
 * animators before particles. Each component stores its own index in its list, reached through
 * SlotOf, so adding it twice changes nothing and removing it needs no search. While the lists are
 * walked, m_walking makes Remove leave an empty entry instead of shifting the rest, and Compact
 * closes the gaps after both walks. The service also shares loaded controllers between animators
 * through weak references.
 */
#include "platform/anim/animation_service.h"

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/world.h"

namespace sudsy {

template <class T> void AnimationService::Playing<T>::Add(T& item) {
    int& slot = SlotOf(item);
    if (slot >= 0) {
        return;
    }
    slot = static_cast<int>(m_items.size());
    m_items.emplace_back(&item);
}

// During a walk the entry is only cleared: erasing it would shift the later ones down and ForEach
// would step over one. A component removed and added again in the same walk goes to the end of the
// list, so the walk still reaches it there.
template <class T> void AnimationService::Playing<T>::Remove(T& item, bool walking) {
    int& slot = SlotOf(item);
    if (slot < 0 || slot >= static_cast<int>(m_items.size())) {
        slot = -1;
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    slot = -1;
    if (walking) {
        m_items[index] = nullptr;
        m_holes = true;
        return;
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    // Everything behind the gap moved down by one, so the stored slots have to follow.
    for (std::size_t i = index; i < m_items.size(); ++i) {
        if (T* moved = m_items[i].get()) {
            SlotOf(*moved) = static_cast<int>(i);
        }
    }
}

// Keeps the order and renumbers the slots: [A, empty, C] becomes [A, C], and C's slot goes from 2
// to 1.
template <class T> void AnimationService::Playing<T>::Compact() {
    if (!m_holes) {
        return;
    }
    m_holes = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (T* item = m_items[i].get()) {
            SlotOf(*item) = static_cast<int>(kept);
            m_items[kept++] = m_items[i];
        }
    }
    m_items.resize(kept);
}

template <class T> int AnimationService::Playing<T>::Count() const {
    int count = 0;
    for (const Ref<T>& item : m_items) {
        count += item ? 1 : 0;
    }
    return count;
}

template <class T> template <class F> void AnimationService::Playing<T>::ForEach(F&& visit) {
    // By index: a visit may add components at the end.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (T* item = m_items[i].get()) {
            visit(*item);
        }
    }
}

AnimationService::AnimationService(Engine& engine) : m_engine(engine) {}

AnimationService::~AnimationService() = default;

AnimationService* AnimationService::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetService<AnimationService>() : nullptr;
}

int& AnimationService::SlotOf(Animator& animator) {
    return animator.m_serviceSlot;
}
int& AnimationService::SlotOf(ParticleSystem& system) {
    return system.m_serviceSlot;
}

void AnimationService::Animate() {
    const float scaled = m_engine.GetClock().DeltaTime();
    const float unscaled = m_engine.GetClock().UnscaledDeltaTime();
    // One flag covers both lists, since an animator's step may switch off a particle system and
    // the other way round. Compacting has to wait until both walks are over.
    m_walking = true;
    m_animators.ForEach([&](Animator& animator) {
        World::Guard(animator, "Animate", [&] { animator.Advance(animator.unscaledTime ? unscaled : scaled); });
    });
    m_particles.ForEach(
        [&](ParticleSystem& system) { World::Guard(system, "Simulate", [&] { system.Simulate(scaled); }); });
    m_walking = false;
    m_animators.Compact();
    m_particles.Compact();
}

void AnimationService::Add(Animator& animator) {
    m_animators.Add(animator);
}
void AnimationService::Remove(Animator& animator) {
    m_animators.Remove(animator, m_walking);
}
void AnimationService::Add(ParticleSystem& system) {
    m_particles.Add(system);
}
void AnimationService::Remove(ParticleSystem& system) {
    m_particles.Remove(system, m_walking);
}
int AnimationService::AnimatorCount() const {
    return m_animators.Count();
}
int AnimationService::ParticleSystemCount() const {
    return m_particles.Count();
}

std::shared_ptr<const AnimatorController> AnimationService::LoadController(const std::string& assetPath,
                                                                           const std::filesystem::path& assetRoot,
                                                                           std::vector<std::string>& problems) {
    // The line break keeps root and path apart, so "a" with "bc" and "ab" with "c" get different
    // keys.
    const std::string key = assetRoot.string() + '\n' + assetPath;
    if (auto found = m_controllers.find(key); found != m_controllers.end()) {
        if (auto controller = found->second.lock()) {
            return controller;
        }
    }
    auto controller = AnimatorController::LoadFile(assetPath, assetRoot, false, problems);
    // A failed load isn't stored, so the next call reads the file again and reports its problems
    // again. Entries whose controller is gone are dropped here, which keeps the map from growing
    // with dead keys.
    if (controller) {
        std::erase_if(m_controllers, [](const auto& entry) { return entry.second.expired(); });
        m_controllers[key] = controller;
    }
    return controller;
}

AnimationService& InstallAnimation(Engine& engine) {
    if (auto* service = engine.GetService<AnimationService>()) {
        return *service;
    }
    return engine.AddService(std::make_unique<AnimationService>(engine));
}

} // namespace sudsy
