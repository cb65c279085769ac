/*
 * Tests that drive ParticleSystem inside a small test world stepped frame by frame, at 60 frames
 * per second of game time, and check the particles it holds after a known number of frames. Most
 * tests build their system with MakeSystem, whose callback sets the fields before the component
 * wakes. They then call Play, Stop, Emit or SetActive, step the world, and read back counts,
 * positions, colours or captured pixels. The last test takes the other way in and configures the
 * component from scene text, including fields the loader has to reject.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animation_service.h"
#include "platform/anim/particle_system.h"
#include "platform/render/render_test_support.h"
#include "platform/render/scene_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/util/random.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// A system configured before it wakes (as scene data does), at the origin. Lifetimes are long and speeds zero
// unless a test says otherwise, so counting is about emission alone.
ParticleSystem* MakeSystem(test::TestWorld& w, const std::function<void(ParticleSystem&)>& configure,
                           const std::string& name = "Effect") {
    // The object stays inactive while the component is added and configured, so that playOnAwake,
    // bursts and the other fields already hold the test's values when SetActive(true) wakes it.
    // The defaults set here come before configure, which can therefore override each of them. The
    // object is created in w, so the returned pointer is for use only while w lives.
    GameObject* object = w.Create(name);
    object->SetActive(false);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->startLifetime = 100.0f;
    system->startSpeed = 0.0f;
    system->rateOverTime = 0.0f;
    configure(*system);
    object->SetActive(true);
    return system;
}

TEST(ParticleSystemTest, RateAndBurstsEmitTheirCountsCycleAfterCycle) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        // (frames from the start, particles alive then)
        std::vector<std::pair<int, int>> counts;
    };
    // Lifetimes of 100 seconds mean nothing dies, so the counts add up. For "bursts" with a one
    // second cycle: 5 at the start, 5 + 7 = 12 just after half a second, 17 when the second cycle
    // repeats the first burst, 24 after its second one. "once" stops at 10 from the rate plus 3
    // from the burst, and another second adds nothing.
    const Case cases[] = {
        {"rate", 10.0f, {}, true, {{30, 5}, {60, 10}, {150, 25}}},
        {"bursts", 0.0f, {{0.0f, 5}, {0.5f, 7}}, true, {{1, 5}, {29, 5}, {31, 12}, {61, 17}, {91, 24}}},
        {"once", 10.0f, {{0.0f, 3}}, false, {{60, 13}, {120, 13}}},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        ParticleSystem* system = MakeSystem(w, [&](ParticleSystem& s) {
            s.duration = 1.0f;
            s.rateOverTime = c.rate;
            s.bursts = c.bursts;
            s.looping = c.looping;
        });
        // The listed frames count from the start, so each step covers only the difference from the
        // previous entry; the entries must therefore be in ascending order.
        int done = 0;
        for (const auto& [frames, count] : c.counts) {
            w.Step(frames - done);
            done = frames;
            // Rate emission may be a particle behind the exact product where float sums round down.
            EXPECT_NEAR(system->ParticleCount(), count, c.rate > 0.0f ? 1 : 0) << c.name << " after " << frames;
        }
    }
}

TEST(ParticleSystemTest, LifetimeEndsParticlesAndMaxParticlesCapsThem) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startLifetime = 0.5f;
        s.maxParticles = 20;
    });
    EXPECT_FALSE(system->IsPlaying());
    system->Emit(50);
    EXPECT_EQ(system->ParticleCount(), 20) << "Emit works without playing, within maxParticles";
    // A lifetime of 0.5 seconds is 30 frames. After 24 frames all 20 particles are still alive,
    // and after 36 they are all gone; both checks keep 6 frames away from the boundary, so
    // rounding cannot decide them.
    w.Step(24);
    EXPECT_EQ(system->ParticleCount(), 20);
    w.Step(12);
    EXPECT_EQ(system->ParticleCount(), 0);

    // Bursts can be changed after the system woke. Play itself need not emit at once: the burst at
    // time 0 is expected only after the next step.
    system->bursts = {{0.0f, 30}};
    system->Play();
    w.Step();
    EXPECT_EQ(system->ParticleCount(), 20) << "bursts are capped too";
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST(ParticleSystemTest, StopLetsLivingParticlesFinishAndPlayStartsAgain) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.rateOverTime = 20.0f;
        s.startLifetime = 1.0f;
    });
    // Half a second at 20 per second gives about 10 particles, the youngest born just before Stop.
    w.Step(30);
    const int living = system->ParticleCount();
    EXPECT_NEAR(living, 10, 1);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    // 40 frames after Stop, 70 in all, only particles born in the first 10 frames or so have
    // passed their one second, so some are left. A further 21 frames bring the total since Stop to
    // 61, one more than the youngest particle can live.
    w.Step(40);
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LT(system->ParticleCount(), living) << "no new ones, the oldest have died";
    w.Step(21);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    EXPECT_TRUE(system->IsEmitting());
    w.Step(30);
    EXPECT_NEAR(system->ParticleCount(), 10, 1);

    // Unlike Stop, switching emission off leaves the system playing, which is why IsPlaying is
    // still true after the 61 frames that outlast each old particle.
    system->SetEmission(false);
    w.Step(61);
    EXPECT_EQ(system->ParticleCount(), 0) << "emission off: the old ones die, no new ones come";
    EXPECT_TRUE(system->IsPlaying());
}

TEST(ParticleSystemTest, AOnceSystemStopsPlayingWhenItsLastParticleDies) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.looping = false;
        s.duration = 0.5f;
        s.bursts = {{0.0f, 4}};
        s.startLifetime = 1.0f;
    });
    // 45 frames are 0.75 seconds: past the 0.5 second duration, so emission is over, but before
    // the burst's particles reach their one second. In this gap the system still counts as
    // playing, and a second Play must not restart the cycle, or 8 particles would be alive.
    w.Step(45);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    system->Play();
    w.Step();
    EXPECT_EQ(system->ParticleCount(), 4) << "Play while playing changes nothing";
    // This brings the total to 66 frames, or 1.1 seconds, so the burst has died and playing has
    // ended by itself. Only from this state does Play begin a new cycle.
    w.Step(20);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    system->Play();
    w.Step();
    EXPECT_EQ(system->ParticleCount(), 4) << "played again: a new cycle with its burst";
}

TEST(ParticleSystemTest, DeactivatingClearsAndActivatingPlaysOnAwakeAgain) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) { s.bursts = {{0.0f, 6}}; });
    w.Step(5);
    EXPECT_EQ(system->ParticleCount(), 6);
    // Deactivating does more than Stop: the particles vanish at once, without a step. After
    // reactivation the count is 6 again rather than 12, because the cycle starts afresh with its
    // burst and nothing is carried over.
    system->GetGameObject().SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    w.Step(5);
    system->GetGameObject().SetActive(true);
    w.Step();
    EXPECT_EQ(system->ParticleCount(), 6);
}

TEST(ParticleSystemTest, PlayAndStopReachTheActiveSystemsBelow) {
    test::TestWorld w;
    auto configure = [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.rateOverTime = 60.0f;
    };
    ParticleSystem* parent = MakeSystem(w, configure, "Parent");
    ParticleSystem* child = MakeSystem(w, configure, "Child");
    ParticleSystem* hidden = MakeSystem(w, configure, "Hidden");
    // The systems are made separately and parented afterwards, so the parent has to look up its
    // children when Play is called. Hidden is deactivated before that call and must not be started
    // by it.
    child->GetTransform().SetParent(&parent->GetTransform());
    hidden->GetTransform().SetParent(&parent->GetTransform());
    hidden->GetGameObject().SetActive(false);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying()) << "inactive systems are left alone";
    parent->Stop();
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
}

TEST(ParticleSystemTest, WorldParticlesStayWhereTheyWereWhenTheEmitterMoves) {
    struct Case {
        ParticleSimulationSpace space;
        float expectedX;
    };
    // The particles start at x = 0 with no speed. When the emitter moves to x = 5, a local
    // particle is carried along to 0 + 5 = 5, while a world particle stays at 0.
    const Case cases[] = {{ParticleSimulationSpace::Local, 5.0f}, {ParticleSimulationSpace::World, 0.0f}};
    for (const Case& c : cases) {
        test::TestWorld w;
        ParticleSystem* system = MakeSystem(w, [&](ParticleSystem& s) {
            s.playOnAwake = false;
            s.simulationSpace = c.space;
        });
        system->Emit(3);
        w.Step();
        system->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        w.Step();
        for (const Particle& p : system->Particles()) {
            EXPECT_FLOAT_EQ(system->WorldPosition(p).x, c.expectedX) << static_cast<int>(c.space);
        }
    }
}

TEST(ParticleSystemTest, ParticlesStartInTheShapeAndFlyInsideTheCone) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.shape = ParticleShape::Circle;
        s.radius = 2.0f;
        s.angle = 30.0f;
        s.startSpeed = FloatRange(1.0f, 3.0f);
        s.simulationSpace = ParticleSimulationSpace::World;
    });
    // Turned a quarter to the left, the emitter's up points along -x.
    system->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    system->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    system->Emit(200);
    // No step runs after Emit, so these are the starting values. In world space position and
    // velocity are world values too, which is why they are compared directly with the emitter's
    // place (1, 1) and its turned up direction. The small margins allow for float rounding at the
    // edges of the ranges.
    for (const Particle& p : system->Particles()) {
        EXPECT_LE(glm::length(glm::vec2(p.position) - glm::vec2(1.0f, 1.0f)), 2.0f + 1e-4f);
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        const float off = glm::degrees(std::acos(glm::dot(p.velocity / speed, glm::vec3(-1.0f, 0.0f, 0.0f))));
        EXPECT_LE(off, 30.0f + 0.01f);
    }
}

TEST(ParticleSystemTest, GravityColourAndSizeFollowTheirSettingsOverLife) {
    test::TestWorld w;
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startLifetime = 2.0f;
        s.gravityModifier = 1.0f;
        s.startSize = 0.5f;
        s.startColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
        s.colorOverLifetimeEnd = Color{1.0f, 1.0f, 1.0f, 0.0f};
        s.sizeOverLifetimeStart = 1.0f;
        s.sizeOverLifetimeEnd = 3.0f;
    });
    system->Emit(1);
    // One second is half of the two second lifetime, so everything over life is at its midpoint.
    // Gravity has built up a speed of 1 × kGravity. Alpha is 1 × 0.5, halfway to 0, and green
    // stays at the start colour's 0.5 because the colour over life multiplies it. Size is 0.5 × 2,
    // the midpoint between 1 and 3.
    w.Step(60);
    ASSERT_EQ(system->ParticleCount(), 1);
    const Particle& p = system->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3f);
    EXPECT_LT(p.position.y, -4.0f);
    EXPECT_NEAR(system->CurrentColor(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(system->CurrentColor(p).g, 0.5f, 1e-3f);
    EXPECT_NEAR(system->CurrentSize(p), 1.0f, 1e-3f);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndLeavesTheGameRandomAlone) {
    struct Run {
        std::vector<glm::vec3> positions;
        int gameDraw = 0;
    };
    // Each run has its own world and seeds the random source before the system is made, so that
    // anything the system takes from it can be repeated. The game's draw comes after the stepping,
    // where any number used up by emission would change it. The comparison run of 0 frames also
    // makes a system, so the two runs differ only in their frames.
    auto run = [](std::uint64_t seed, int frames) {
        test::TestWorld w;
        Random::Seed(seed);
        ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
            s.rateOverTime = 30.0f;
            s.startSpeed = FloatRange(1.0f, 4.0f);
            s.angle = 90.0f;
            s.shape = ParticleShape::Circle;
        });
        w.Step(frames);
        Run result;
        result.gameDraw = Random::Range(0, 1000000);
        for (const Particle& p : system->Particles()) {
            result.positions.push_back(p.position);
        }
        return result;
    };
    const Run a = run(7, 30);
    const Run b = run(7, 30);
    const Run c = run(8, 30);
    ASSERT_FALSE(a.positions.empty());
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_NE(a.positions, c.positions);
    // Emitting draws nothing from the game's random source.
    EXPECT_EQ(a.gameDraw, run(7, 0).gameDraw);
}

TEST(ParticleSystemTest, IsDrawnOnItsSortingLayerAboveDefaultSprites) {
    test::TestWorld w;
    test::AddMainCamera(w);
    const std::string red = test::SolidSvg(w.TempDir(), "red", 200, 200, "#ff0000");
    GameObject* back = w.Create("Back");
    back->AddComponent<SpriteRenderer>()->sprite = test::LoadSprite(w, red);
    ParticleSystem* system = MakeSystem(w, [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startSize = 1.0f;
        s.startColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
        s.sortingLayerName = "Particle";
    });
    // Earlier in the hierarchy, but on a later layer.
    system->GetTransform().SetSiblingIndex(0);
    // The dot is 1 unit wide and centred on the origin, so it reaches 0.5 to each side. The sample
    // at x = 0.9 is clear of it and shows the plain red sprite. The centre gets a wider colour
    // margin, as it is a blended soft dot.
    system->Emit(1);
    w.Step();
    const Bitmap frame = w.render().Capture();
    const CameraView view = Camera::MainView();
    // The soft dot is full in its middle and fades out to its rim.
    EXPECT_THAT(test::PixelAtWorld(frame, view, {0.0f, 0.0f, 0.0f}), test::RgbNear(test::Rgb(0, 255, 0), 24));
    EXPECT_THAT(test::PixelAtWorld(frame, view, {0.9f, 0.0f, 0.0f}), test::RgbNear(test::Rgb(255, 0, 0), 8));

    // The layer name is changed without another step, so the next capture has to pick it up. The
    // particle is now behind the sprite and the centre turns red.
    system->sortingLayerName = "Background";
    EXPECT_THAT(test::PixelAtWorld(w.render().Capture(), view, {0.0f, 0.0f, 0.0f}),
                test::RgbNear(test::Rgb(255, 0, 0), 8));
}

TEST(ParticleSystemTest, ScenesConfigureBurstsAndRanges) {
    test::TestWorld w;
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "Sparkle", "components": [{"type": "ParticleSystem",
        "startSpeed": [1, 2], "startLifetime": 3, "bursts": [{"time": 0, "count": 8}], "rateOverTime": 0,
        "sortingLayerName": "Particle", "simulationSpace": 1}]}]})",
                                "sparkle", &errors))
        << testing::PrintToString(errors);
    auto* system = GameObject::Find("Sparkle")->GetComponent<ParticleSystem>();
    // A pair in the scene text becomes a range, and a single number a range with that one value.
    // The component is also found under the name "Renderer", so lookups by that name reach
    // particle systems too.
    EXPECT_EQ(system->startSpeed, FloatRange(1.0f, 2.0f));
    EXPECT_EQ(system->startLifetime, FloatRange(3.0f));
    EXPECT_EQ(system->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(GameObject::Find("Sparkle")->GetComponent("Renderer"), system);
    w.Step();
    EXPECT_EQ(system->ParticleCount(), 8);

    // Each entry breaks one rule: a range with its ends reversed, a burst at a negative time, an
    // unknown key inside a burst, and text where a number belongs. One bad field is enough to make
    // the whole scene load fail.
    const char* bad[] = {R"("startSpeed": [2, 1])", R"("bursts": [{"time": -1, "count": 3}])",
                         R"("bursts": [{"at": 0, "count": 3}])", R"("startSize": "big")"};
    for (const char* field : bad) {
        errors.clear();
        EXPECT_FALSE(w.LoadSceneText(R"({"objects": [{"name": "X", "components": [{"type": "ParticleSystem", )" +
                                         std::string(field) + "}]}]}",
                                     "bad", &errors))
            << field;
    }
}

} // namespace
} // namespace sudsy
