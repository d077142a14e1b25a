// One physics step of a busy level: 200 capsule characters driven by velocity over a floor,
// 300 trigger volumes they run through, 50 downward ground probes, callbacks included.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/Servers.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Sits on triggers and characters alike, so both sides of an overlap have a receiver for the
// delivered callbacks.
struct Counter : engine::Behaviour {
    int enters = 0, exits = 0;
    void OnTriggerEnter(engine::Collider*) override { ++enters; }
    void OnTriggerExit(engine::Collider*) override { ++exits; }
};

void BM_PhysicsStep200Characters300Triggers50Rays(benchmark::State& state) {
    using namespace engine;
    Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    LayerMask::SetLayerName(8, "Ground");
    // The loop drives this server directly instead of ticking the engine, which keeps the rest of
    // the player loop out of the time.
    PhysicsServer& world = eng.Server<PhysicsServer>();
    constexpr float arena = 60.f;

    auto* floor = GameObject::Create("Floor");
    floor->SetLayer(8);
    // The box is 1 thick, so a centre at -0.5 puts its top at y = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {arena * 2, 1, arena * 2};

    for (int i = 0; i < 300; ++i) {
        auto* t = GameObject::Create("Trigger");
        // fmod scatters the triggers without a random source, so each run gets the same layout.
        // For i = 20, x is 146 mod 120 - 60 = -34 and z is 262 mod 120 - 60 = -38.
        t->transform()->SetPosition({std::fmod(i * 7.3f, arena * 2) - arena, 1, std::fmod(i * 13.1f, arena * 2) - arena});
        auto* box = t->AddComponent<BoxCollider>();
        box->size = {3, 2, 3};
        box->isTrigger = true;
        t->AddComponent<Counter>();
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        auto* c = GameObject::Create("Character");
        c->transform()->SetPosition({std::fmod(i * 3.7f, arena) - arena / 2, 1.f, std::fmod(i * 5.9f, arena) - arena / 2});
        auto* capsule = c->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        auto* body = c->AddComponent<Rigidbody>();
        body->constraints = RigidbodyConstraints::FreezeRotation;
        c->AddComponent<Counter>();
        bodies.push_back(body);
    }
    const int ground = LayerMask::GetMask("Ground");
    int step = 0;
    long hits = 0;
    for (auto _ : state) {
        // Time comes from the step number, not from a clock, so steering doesn't depend on the
        // machine's speed.
        const float t = step * 0.02f;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // The heading turns by half a radian per simulated second, and neighbours in the list
            // are one radian apart. The vertical velocity is passed back unchanged so that
            // steering doesn't cancel falling.
            const float a = t * 0.5f + static_cast<float>(i);
            const Vector3 v = bodies[i]->velocity();
            bodies[i]->SetVelocity({std::cos(a) * 4.f, v.y, std::sin(a) * 4.f});
        }
        world.Simulate(0.02f);
        world.DeliverCallbacks();
        for (int r = 0; r < 50; ++r) {
            // Fifty rays at a stride of 4 cover a quarter of the 200 bodies: step 0 probes 0, 4
            // ... 196, step 1 probes 1, 5 ... 197, and four steps reach them all.
            const Vector3 from = bodies[(r * 4 + step) % bodies.size()]->position() + Vector3(0, 1, 0);
            hits += Physics::Raycast(from, {0, -1, 0}, 100.f, ground) ? 1 : 0;
        }
        ++step;
    }
    benchmark::DoNotOptimize(hits);
    // max keeps the divisor above zero if no step ran.
    state.counters["rayHitRate"] = static_cast<double>(hits) / std::max(1, step * 50);
}
BENCHMARK(BM_PhysicsStep200Characters300Triggers50Rays)->Unit(benchmark::kMicrosecond);

// One trigger made after 400 resting bodies and covering them all: every contact pair shares
// the collider with the highest id, the case a pair table keyed on both ids must spread.
void BM_PhysicsStepOneLateTriggerOver400Bodies(benchmark::State& state) {
    using namespace engine;
    Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    PhysicsServer& world = eng.Server<PhysicsServer>();
    for (int i = 0; i < 400; ++i) {
        auto* c = GameObject::Create("Body");
        c->transform()->SetPosition({static_cast<float>(i % 20) * 1.5f - 15.f, 1.f, static_cast<float>(i / 20) * 1.5f - 15.f});
        c->AddComponent<BoxCollider>()->size = {1, 1, 1};
        // There is no floor in this scene; kinematic bodies stay where they are put instead of
        // falling out of the zone.
        c->AddComponent<Rigidbody>()->isKinematic = true;
        c->AddComponent<Counter>();
    }
    auto* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    // Reaches 20 sideways and 2 up from its centre, while the grid of unit boxes ends at 15.5 and
    // 1.5.
    box->size = {40, 4, 40};
    box->isTrigger = true;
    auto* counter = zone->AddComponent<Counter>();
    for (auto _ : state) {
        world.Simulate(0.02f);
        world.DeliverCallbacks();
    }
    state.counters["enters"] = counter->enters;
}
BENCHMARK(BM_PhysicsStepOneLateTriggerOver400Bodies)->Unit(benchmark::kMicrosecond);

} // namespace
