// The animation service's frame: many animators writing four tracks each, and particle systems simulating and
// drawing their particles.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

const char* const kFourTracks = R"({"states": [{"name": "Bob", "loop": true, "tracks": [
    {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]},
                                           {"time": 1, "value": [0, 0]}]},
    {"property": "localScale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]},
    {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]},
    {"path": "Shade", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}]})";

// One Animate of N animators (trigger check, time, four tracks sampled and written).
void BM_AnimAnimators(benchmark::State& state) {
    test::TestWorld w;
    std::vector<std::string> problems;
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(kFourTracks), "bench",
                                                         SUDSY_TEST_ASSET_DIR, false, problems);
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = w.Create("Mover" + std::to_string(i));
        w.Create("Shade", object)->AddComponent<CanvasGroup>();
        object->AddComponent<Animator>()->controller = controller;
    }
    AnimationService& service = *AnimationService::Current();
    w.Step();
    for (auto _ : state) {
        service.Animate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimAnimators)->Arg(10)->Arg(100)->Arg(1000);

ParticleSystem* SteadySystem(test::TestWorld& w, int particles) {
    GameObject* object = w.Create("Effect");
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->maxParticles = particles;
    system->startLifetime = 1.0f;
    system->rateOverTime = static_cast<float>(particles);
    system->startSpeed = FloatRange(1.0f, 3.0f);
    system->gravityModifier = 0.5f;
    system->startSize = 0.2f;
    system->colorOverLifetimeEnd = Color{1.0f, 1.0f, 1.0f, 0.0f};
    object->SetActive(true);
    // A second of frames fills it to its steady count.
    w.Step(61);
    return system;
}

// One Animate of a system holding N particles (aging, moving, emitting the ones that replace the dead).
void BM_AnimParticlesSimulate(benchmark::State& state) {
    test::TestWorld w;
    ParticleSystem* system = SteadySystem(w, static_cast<int>(state.range(0)));
    AnimationService& service = *AnimationService::Current();
    for (auto _ : state) {
        service.Animate();
    }
    state.counters["particles"] = system->ParticleCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimParticlesSimulate)->Arg(100)->Arg(1000)->Arg(10000);

// Drawing N soft dots into the off-screen 1280 x 720 frame (SDL's software renderer), clear included.
void BM_AnimParticlesDraw(benchmark::State& state) {
    test::TestWorld w;
    GameObject* camera = w.Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>();
    ParticleSystem* system = SteadySystem(w, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.render().DrawScene(true);
    }
    state.counters["particles"] = system->ParticleCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimParticlesDraw)->Arg(100)->Arg(1000);

} // namespace
} // namespace sudsy
