#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/particle_types.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/color.h"

namespace sudsy {

template <class T> class TypeInfo;

struct Particle {
    // In the emitter's space (before its scale) with Local simulation, in the world with World simulation.
    glm::vec3 position{0.0f};
    // Units per second, in the same space.
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    // Diameter in world units, before the size over lifetime.
    float size = 1.0f;
    // Degrees, counter-clockwise.
    float rotation = 0.0f;
    Color color;
};

// Emits, moves and draws particles (the world pass of the render service draws it on its sorting layer and order,
// as a Renderer). Particles are simulated in the Animate phase in scaled time, while the object is active and the
// component enabled (also after Stop, until the last one dies).
//
// A playing system runs cycles of `duration` seconds (over and over with `looping`): `rateOverTime` particles per
// second and the `bursts` of the cycle, while emission is on. Each particle starts at the emitter (or inside the
// circle of the shape) going `startSpeed` along the emitter's up (+y) direction turned by up to `angle` degrees
// either way (180: every direction), with `startLifetime`, `startSize`, `startRotation` and `startColor`; gravity
// pulls it down at 9.81 * `gravityModifier` units/s². Over its life its colour goes from startColor *
// colorOverLifetimeStart to startColor * colorOverLifetimeEnd, and its size from size * sizeOverLifetimeStart to
// size * sizeOverLifetimeEnd. The emitter's own local scale scales the shape, the particle positions in Local
// space and the particle sizes (its parents' scales do not: an effect under a canvas keeps its world size).
// At most `maxParticles` live at a time; more are not emitted.
//
// Activating the object plays the system from its start with `playOnAwake`; deactivating it clears and stops it.
// Drawn as `sprite`, or as a soft round dot without one.
class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    Color startColor;
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    // 0: seeded from the game's Random when the system first wakes.
    int randomSeed = 0;

    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Point;
    float radius = 1.0f;
    float angle = 25.0f;

    Color colorOverLifetimeStart;
    Color colorOverLifetimeEnd;
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;

    std::shared_ptr<Sprite> sprite;

    static void describe(TypeInfo<ParticleSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts a new cycle from time 0 unless it is playing already. The systems on the objects below are played too.
    void Play();
    void Play(bool withChildren);
    // Stops emitting; living particles move on until they die.
    void Stop();
    void Stop(bool withChildren);
    // Removes every living particle (playing or not).
    void Clear();
    void Clear(bool withChildren);
    // Emits `count` particles at once, playing or not (within maxParticles).
    void Emit(int count);
    void SetEmission(bool enabled) { emissionEnabled = enabled; }
    bool EmissionEnabled() const { return emissionEnabled; }

    // Played and not stopped; a system played once stays playing until its cycle is over and its particles are gone.
    bool IsPlaying() const { return m_playing; }
    // Playing and inside a cycle: its rate and bursts emit (when emission is on).
    bool IsEmitting() const;
    // Playing or with living particles.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return m_time; }
    std::span<const Particle> Particles() const { return m_particles; }
    glm::vec3 WorldPosition(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;

    // Ages, moves and emits over `deltaTime` seconds, as the animation service runs it.
    void Simulate(float deltaTime);
    void Draw(const RenderContext& context) const override;

private:
    void EmitOne(const glm::vec3& emitterPosition);
    // Bursts whose time lies in [from, to) of the cycle.
    int BurstsBetween(float from, float to) const;
    template <class F> void ForSelfAndChildren(bool withChildren, F&& action);

    friend class AnimationService;
    int m_serviceSlot = -1;

    std::vector<Particle> m_particles;
    ParticleRandom m_random;
    bool m_seeded = false;
    bool m_playing = false;
    // Past the end of a cycle that does not loop: no more emission.
    bool m_cycleOver = false;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    glm::vec3 m_lastEmitterPosition{0.0f};
    bool m_hasLastPosition = false;
};

} // namespace sudsy
