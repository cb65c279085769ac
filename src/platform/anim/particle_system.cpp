/*
 * Runs a particle emitter from cycle clock to drawn quads. Simulate first ages and moves the
 * living particles, then advances the clock and sends bursts and rate-driven particles through
 * EmitOne, which applies the cap; Draw only reads the result. Play restarts the clock, and
 * m_playing with m_cycleOver set means a one-shot system that emits no more but waits for its last
 * particle. Local particles are stored relative to the emitter and placed when read, World
 * particles are placed at birth. The random values come from one generator per system, so their
 * order matters for a fixed seed.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animation_service.h"
#include "platform/anim/particle_codecs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// Shortest cycle: keeps a zero duration from spinning the cycle loop.
constexpr float kMinDuration = 0.001f;
// EmitOne raises lifetimes to this, which keeps LifeFraction from dividing by zero.
constexpr float kMinLifetime = 0.001f;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// 0 at birth, 1 at the end of life: age 1 of lifetime 4 gives 0.25.
float LifeFraction(const Particle& p) {
    return std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
}

} // namespace

// The casts pick the overloads without parameters, as Play, Stop and Clear also have one taking a
// bool.
void ParticleSystem::describe(TypeInfo<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration, 5.0f)
        .field("looping", &ParticleSystem::looping, true)
        .field("playOnAwake", &ParticleSystem::playOnAwake, true)
        .field("startLifetime", &ParticleSystem::startLifetime, 5.0f)
        .field("startSpeed", &ParticleSystem::startSpeed, 5.0f)
        .field("startSize", &ParticleSystem::startSize, 1.0f)
        .field("startRotation", &ParticleSystem::startRotation, 0.0f)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier, 0.0f)
        .field("simulationSpace", &ParticleSystem::simulationSpace, ParticleSimulationSpace::Local)
        .field("maxParticles", &ParticleSystem::maxParticles, 1000)
        .field("randomSeed", &ParticleSystem::randomSeed, 0)
        .doc("0: seeded from the game's Random when the system first wakes.")
        .field("emissionEnabled", &ParticleSystem::emissionEnabled, true)
        .field("rateOverTime", &ParticleSystem::rateOverTime, 10.0f)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape, ParticleShape::Point)
        .field("radius", &ParticleSystem::radius, 1.0f)
        .field("angle", &ParticleSystem::angle, 25.0f)
        .field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart, 1.0f)
        .field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd, 1.0f)
        .field("sprite", &ParticleSystem::sprite)
        .method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .doc("Starts a new cycle from time 0 unless it is playing already. The systems on the objects below are played "
             "too.")
        .method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .doc("Stops emitting; living particles move on until they die.")
        .method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear))
        .doc("Removes every living particle (playing or not).")
        .method("Emit", &ParticleSystem::Emit)
        .doc("Emits `count` particles at once, playing or not (within maxParticles).")
        .method("SetEmission", &ParticleSystem::SetEmission)
        .about("Emits, moves and draws particles (the world pass of the render service draws it on its sorting layer "
               "and order, as a Renderer). Particles are simulated in the Animate phase in scaled time, while the "
               "object is active and the component enabled (also after Stop, until the last one dies).  A playing "
               "system runs cycles of `duration` seconds (over and over with `looping`): `rateOverTime` particles per "
               "second and the `bursts` of the cycle, while emission is on. Each particle starts at the emitter (or "
               "inside the circle of the shape) going `startSpeed` along the emitter's up (+y) direction turned by up "
               "to `angle` degrees either way (180: every direction), with `startLifetime`, `startSize`, "
               "`startRotation` and `startColor`; gravity pulls it down at 9.81 * `gravityModifier` units/s². Over its "
               "life its colour goes from startColor * colorOverLifetimeStart to startColor * colorOverLifetimeEnd, "
               "and its size from size * sizeOverLifetimeStart to size * sizeOverLifetimeEnd. The emitter's own local "
               "scale scales the shape, the particle positions in Local space and the particle sizes (its parents' "
               "scales do not: an effect under a canvas keeps its world size). At most `maxParticles` live at a time; "
               "more are not emitted.  Activating the object plays the system from its start with `playOnAwake`; "
               "deactivating it clears and stops it. Drawn as `sprite`, or as a soft round dot without one.");
}

void ParticleSystem::Awake() {
    // Seeds once, so that Emit has a seeded generator even before the first Play. With a fixed
    // seed, nothing is drawn from the game's Random.
    if (!m_seeded) {
        m_seeded = true;
        m_random.Seed(randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed)
                                      : static_cast<std::uint64_t>(Random::Range(0, INT_MAX)));
    }
}

void ParticleSystem::OnEnable() {
    if (AnimationService* service = AnimationService::Current()) {
        service->Add(*this);
    }
    // Forgets where the emitter was before it was disabled; otherwise the first World particles
    // would be strewn between the old place and the new one.
    m_hasLastPosition = false;
    if (playOnAwake) {
        // This system alone: systems on child objects follow their own playOnAwake when they are
        // enabled.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    if (AnimationService* service = AnimationService::Current()) {
        service->Remove(*this);
    }
    // Must be reset, or the Play of the next OnEnable would take the system for playing and not
    // restart its clock.
    m_playing = false;
    m_particles.clear();
}

void ParticleSystem::OnDestroy() {
    if (AnimationService* service = AnimationService::Current()) {
        service->Remove(*this);
    }
}

template <class F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Children that are inactive are left alone; activating them later plays them if they play on awake.
    std::vector<ParticleSystem*> systems = GetGameObject().GetComponentsInChildren<ParticleSystem>(false);
    // The search covers active objects only, so this system is missing from it when its own object
    // is inactive. It is put back, so that a call always reaches the system it was made on.
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) {
        systems.insert(systems.begin(), this);
    }
    for (ParticleSystem* system : systems) {
        action(*system);
    }
}

void ParticleSystem::Play() {
    Play(true);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // Tested per system, so a playing parent still starts its stopped children. A one-shot
        // system counts as playing until its last particle dies, and Play does nothing before
        // then.
        if (system.m_playing) {
            return;
        }
        system.m_playing = true;
        system.m_cycleOver = false;
        system.m_time = 0.0f;
        system.m_rateCarry = 0.0f;
        // A fixed seed gives the same random sequence on each start; with 0 the generator runs on,
        // so plays differ.
        if (system.randomSeed != 0) {
            system.m_random.Seed(static_cast<std::uint64_t>(system.randomSeed));
        }
    });
}

void ParticleSystem::Stop() {
    Stop(true);
}

void ParticleSystem::Stop(bool withChildren) {
    // Living particles stay, and Simulate goes on moving them; a later Play starts again from time
    // 0.
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.m_playing = false; });
}

void ParticleSystem::Clear() {
    Clear(true);
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

// Ignores both m_playing and emissionEnabled. A count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    const glm::vec3 at = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        EmitOne(at);
    }
}

bool ParticleSystem::IsEmitting() const {
    return m_playing && !m_cycleOver;
}

void ParticleSystem::EmitOne(const glm::vec3& emitterPosition) {
    // Checked before any random value is drawn, so a refused particle does not shift the sequence
    // for later ones.
    if (static_cast<int>(m_particles.size()) >= maxParticles) {
        return;
    }
    // Memory is taken at the first emission, not before, and at most 4096 places in advance;
    // beyond that the vector grows as needed.
    if (m_particles.capacity() == 0) {
        m_particles.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 4096)));
    }
    Particle p;
    glm::vec3 offset(0.0f);
    // A plain product with the radius would crowd the centre. With radius 2, a value of 0.25 gives
    // r = 1, and the disc within 1 holds a quarter of the area.
    if (shape == ParticleShape::Circle) {
        // Uniform over the disc's area.
        const float r = radius * std::sqrt(m_random.Value());
        const float turn = glm::two_pi<float>() * m_random.Value();
        offset = glm::vec3(r * std::cos(turn), r * std::sin(turn), 0.0f);
    }
    // Measured from +y, positive turning towards -x: 90 degrees gives the direction (-1, 0).
    const float spread = glm::radians(m_random.Range(-angle, angle));
    const glm::vec3 direction(-std::sin(spread), std::cos(spread), 0.0f);
    const float speed = m_random.Pick(startSpeed);
    p.lifetime = std::max(m_random.Pick(startLifetime), kMinLifetime);
    p.size = m_random.Pick(startSize);
    p.rotation = m_random.Pick(startRotation);
    p.color = startColor;
    const Transform& transform = GetTransform();
    // Local particles ignore emitterPosition and follow the emitter, as its transform is applied
    // on reading. World particles get it here once and then move freely; their velocity is turned
    // but not scaled.
    if (simulationSpace == ParticleSimulationSpace::Local) {
        p.position = offset;
        p.velocity = direction * speed;
    } else {
        const glm::quat rotation = transform.Rotation();
        p.position = emitterPosition + rotation * (transform.LocalScale() * offset);
        p.velocity = rotation * direction * speed;
    }
    m_particles.push_back(p);
}

// Includes `from` but not `to`, so adjoining slices count a burst once: one at 0.5 belongs to
// 0.5-0.7, not to 0.3-0.5. Simulate ends slices at the cycle's end, so a burst timed there or
// later does not fire.
int ParticleSystem::BurstsBetween(float from, float to) const {
    int count = 0;
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) {
            count += burst.count;
        }
    }
    return count;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    const Transform& transform = GetTransform();
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f) {
        // Gravity pulls down in the world whichever way the emitter is turned.
        const glm::vec3 scale = transform.LocalScale();
        // Undoes in advance the scale and rotation that WorldPosition applies. With a y scale of
        // 2, a pull of 10 is stored as 5 and doubled again on reading. An axis of scale 0 gets no
        // pull, which avoids dividing by zero.
        gravity = glm::inverse(transform.Rotation()) * gravity;
        gravity = glm::vec3(scale.x != 0.0f ? gravity.x / scale.x : 0.0f, scale.y != 0.0f ? gravity.y / scale.y : 0.0f,
                            scale.z != 0.0f ? gravity.z / scale.z : 0.0f);
    }
    // Runs before emission, so new particles are first drawn at age 0. A dead one is overwritten
    // by the last, and `i` stays put so that the moved particle is updated too; the order of
    // particles is not kept.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes first and moves the particle in the same step: from rest, a pull of 10
        // over 0.1 s gives speed 1 and a move of 0.1.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }

    const glm::vec3 emitterNow = transform.Position();
    // Taken before the loop, which may end the cycle; the frame in which that happens still counts
    // as emitting.
    const bool emitting = IsEmitting() && emissionEnabled;
    // The clock also runs while emission is off, so switching it on joins the cycle midway.
    if (IsEmitting()) {
        const float cycle = std::max(duration, kMinDuration);
        int bursting = 0;
        float remaining = deltaTime;
        // Cuts the frame at cycle ends. Looping with duration 1, time 0.9 and a step of 0.3 gives
        // the slices 0.9-1.0 and 0-0.2; at a rate of 10 they add 1 and 2 to the carry.
        while (remaining > 0.0f) {
            const float end = std::min(m_time + remaining, cycle);
            if (end <= m_time && m_time < cycle) {
                break; // what is left is below the float resolution at this time
            }
            if (emissionEnabled) {
                bursting += BurstsBetween(m_time, end);
                m_rateCarry += std::max(rateOverTime, 0.0f) * (end - m_time);
            }
            // Has to come before m_time moves to `end`, or the slice would measure zero.
            remaining -= end - m_time;
            m_time = end;
            if (m_time >= cycle) {
                if (!looping) {
                    // The rest of the frame is dropped, while m_playing stays set for the
                    // particles still alive.
                    m_cycleOver = true;
                    break;
                }
                m_time = 0.0f;
            }
        }
        // Bursts go before rate particles and so get the free places first when the cap is near.
        for (int i = 0; i < bursting; ++i) {
            EmitOne(emitterNow);
        }
        // The fraction is kept for later frames: at 10 per second and 0.016 s a frame, 0.16 is
        // added each time, and the seventh frame emits one and keeps 0.12.
        const int rated = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(rated);
        // In world space, particles of a moving emitter spread along its way through the frame.
        const glm::vec3 from = m_hasLastPosition ? m_lastEmitterPosition : emitterNow;
        for (int i = 0; i < rated; ++i) {
            // Four particles land at 0.25, 0.5, 0.75 and 1 of the way, the last at the emitter's
            // present place.
            const float f = static_cast<float>(i + 1) / static_cast<float>(rated);
            EmitOne(from + (emitterNow - from) * f);
        }
    }
    m_lastEmitterPosition = emitterNow;
    // After a frame without emission the next one starts from the present position, not from where
    // emission left off.
    m_hasLastPosition = emitting;
    if (m_playing && m_cycleOver && m_particles.empty()) {
        m_playing = false;
    }
}

// Scales, turns, then moves. Draw repeats this formula with values read once, so the two must
// change together.
glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSimulationSpace::World) {
        return particle.position;
    }
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * (transform.LocalScale() * particle.position);
}

// Size 2 going from factor 1 to 0 is 1 at half its life.
float ParticleSystem::CurrentSize(const Particle& particle) const {
    const float f = LifeFraction(particle);
    return particle.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * f);
}

// particle.color was copied at birth, so a change to startColor affects new particles only, while
// the over-lifetime colours act on living ones at once.
Color ParticleSystem::CurrentColor(const Particle& particle) const {
    return Multiply(particle.color, Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, LifeFraction(particle)));
}

void ParticleSystem::Draw(const RenderContext& context) const {
    if (m_particles.empty()) {
        return;
    }
    const Texture* texture = context.device.SoftDotTexture().get();
    RectF source;
    float aspect = 1.0f;
    if (sprite) {
        // Particles are small: rasterised at the screen's scale, whatever their size.
        const Sprite::Drawable drawable = sprite->ForDrawing({0.0f, 0.0f});
        // A sprite with no texture to draw shows nothing; the soft dot is for systems without a
        // sprite.
        if (drawable.texture == nullptr) {
            return;
        }
        texture = drawable.texture;
        source = drawable.source;
        const glm::vec2 pixels = sprite->PixelSize();
        // Height over width, so a particle's size is its width: a 64 by 32 sprite of size 2 is
        // drawn 2 wide and 1 high.
        aspect = pixels.x > 0.0f ? pixels.y / pixels.x : 1.0f;
    }
    const Transform& transform = GetTransform();
    // Absolute for the quad's extent, so a mirrored emitter does not flip its sprites; positions
    // below use the signed scale.
    const glm::vec3 scale = glm::abs(transform.LocalScale());
    // World values are computed along the parent chain on each read: once for all particles.
    const glm::vec3 origin = transform.Position();
    const glm::quat turn = transform.Rotation();
    const glm::vec3 localScale = transform.LocalScale();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : m_particles) {
        const Color color = CurrentColor(p);
        if (color.a <= 0.0f) {
            continue;
        }
        const float size = CurrentSize(p);
        const glm::vec2 half(0.5f * size * scale.x, 0.5f * size * aspect * scale.y);
        const float radians = glm::radians(p.rotation);
        // `u` and `v` are the half-width and half-height turned by the particle's own rotation.
        // The emitter's rotation moves the centres but does not tilt the quads.
        const glm::vec2 u(std::cos(radians) * half.x, std::sin(radians) * half.x);
        const glm::vec2 v(-std::sin(radians) * half.y, std::cos(radians) * half.y);
        const glm::vec3 c = local ? origin + turn * (localScale * p.position) : p.position;
        const auto corner = [&](float su, float sv) {
            return glm::vec3(c.x + su * u.x + sv * v.x, c.y + su * u.y + sv * v.y, c.z);
        };
        // Goes round the outline; unrotated, from lower left to upper left, upper right and lower
        // right.
        const std::array<glm::vec3, 4> corners = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
        context.device.DrawQuad(texture, source, context.view.DeviceQuad(corners), color);
    }
}

} // namespace sudsy
