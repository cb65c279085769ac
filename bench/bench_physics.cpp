// Cost of the 2D physics: one step with 200 dynamic bodies (boxes and balls, resting and rolling) on an edge-chain
// track of 400 points with a few triggers, and three minutes of a race's worth of steps (9,000 steps of a bike on
// two motored wheels on the same track) through whole headless frames.
//   sudsy_bench --benchmark_filter=Physics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

constexpr int kTrackPoints = 400;

// Gentle hills every few units, 4 units apart, from x = -20 on.
float Hill(float x) {
    return 0.8f * std::sin(x * 0.1f) + 0.3f * std::sin(x * 0.33f);
}

void BuildTrack(test::TestWorld& w) {
    GameObject* track = w.Create("Track");
    track->SetTag("Ground");
    std::vector<glm::vec2> points;
    for (int i = 0; i < kTrackPoints; ++i) {
        const float x = -20.0f + 4.0f * static_cast<float>(i);
        points.push_back({x, Hill(x)});
    }
    track->AddComponent<EdgeCollider2D>()->SetPoints(points);
    for (int i = 0; i < 20; ++i) {
        GameObject* coin = w.Create("Coin" + std::to_string(i));
        coin->SetTag("coin");
        coin->GetTransform().SetLocalPosition({10.0f + 40.0f * static_cast<float>(i), Hill(10.0f) + 1.5f, 0.0f});
        auto* box = coin->AddComponent<BoxCollider2D>();
        box->SetSize({0.6f, 0.6f});
        box->SetIsTrigger(true);
    }
}

void BM_PhysicsStep200Bodies(benchmark::State& state) {
    test::TestWorld w;
    BuildTrack(w);
    for (int i = 0; i < 200; ++i) {
        GameObject* o = w.Create("Body" + std::to_string(i));
        const float x = -15.0f + 3.0f * static_cast<float>(i);
        o->GetTransform().SetLocalPosition({x, Hill(x) + 1.0f + static_cast<float>(i % 3), 0.0f});
        o->AddComponent<Rigidbody2D>();
        if (i % 2 == 0) {
            o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        } else {
            o->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        }
    }
    PhysicsService& physics = *PhysicsService::Current();
    // Let the bodies land and the contacts form.
    for (int i = 0; i < 50; ++i) {
        physics.FixedStep(0.02f);
    }
    for (auto _ : state) {
        physics.FixedStep(0.02f);
    }
    state.counters["pairs"] = physics.TouchingPairs();
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

// 3 minutes at 50 steps a second, each step in a frame of its own (fixed phase, callbacks, the rest of the frame).
void BM_PhysicsRaceThreeMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<test::TestWorld>();
        BuildTrack(*w);
        GameObject* chassis = w->Create("Bike");
        chassis->SetTag("Player");
        chassis->GetTransform().SetLocalPosition({0.0f, Hill(0.0f) + 1.6f, 0.0f});
        chassis->AddComponent<Rigidbody2D>()->SetMass(2.0f);
        chassis->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.4f});
        for (float dx : {-0.8f, 0.8f}) {
            GameObject* wheel = w->Create("Wheel");
            wheel->GetTransform().SetLocalPosition({dx, Hill(0.0f) + 1.1f, 0.0f});
            wheel->AddComponent<Rigidbody2D>()->SetMass(0.5f);
            auto* tyre = wheel->AddComponent<CircleCollider2D>();
            tyre->SetRadius(0.4f);
            tyre->SetFriction(1.0f);
            auto* joint = chassis->AddComponent<WheelJoint2D>();
            joint->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
            joint->SetAnchor({dx, -0.5f});
            if (dx < 0.0f) {
                joint->SetMotor({-600.0f, 12.0f});
            }
        }
        state.ResumeTiming();
        w->Step(9000, 0.02);
        benchmark::DoNotOptimize(chassis->GetTransform().Position());
        state.PauseTiming();
        state.counters["bike_x"] = chassis->GetTransform().Position().x;
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsRaceThreeMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace sudsy
