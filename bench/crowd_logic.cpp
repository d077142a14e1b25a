// A frame of the game's crowd fight as the engine runs it: 200 crowd members steered by
// velocity in FixedUpdate over a floor with 300 coin-like triggers, 50 ground rays a step,
// and 50 enemies that check every member against their view cone in Update. Reports the
// frame time and the trigger enters/exits over the fixed number of frames (the same on
// every run, so a change to the engine must keep them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float Arena = 60.f;

struct Tally {
    long enters = 0, exits = 0, seen = 0, grounded = 0;
};

struct Coin : Behaviour {
    Tally* tally = nullptr;
    void OnTriggerEnter(Collider*) override { ++tally->enters; }
    void OnTriggerExit(Collider*) override { ++tally->exits; }
};

struct Member : Behaviour {
    int index = 0;
    int ground = 0;
    Tally* tally = nullptr;
    Rigidbody* body = nullptr;
    void Awake() override { body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        const float a = static_cast<float>(Time::fixedTime()) * 0.5f + static_cast<float>(index);
        body->SetVelocity({std::cos(a) * 4.f, body->velocity().y, std::sin(a) * 4.f});
        // A quarter of the crowd probes the ground each step.
        if ((index + Time::frameCount()) % 4 == 0)
            tally->grounded += Physics::Raycast(transform()->position() + Vector3(0, 1, 0), {0, -1, 0}, 100.f, ground);
    }
};

struct Enemy : Behaviour {
    const std::vector<Transform*>* crowd = nullptr;
    Tally* tally = nullptr;
    float reach = 8.f;
    float fieldOfView = 90.f;
    void Update() override {
        const Vector3 eye = transform()->position();
        const Vector3 forward = transform()->forward();
        const float cosHalf = std::cos(glm::radians(fieldOfView * 0.5f));
        for (Transform* member : *crowd) {
            const Vector3 to = member->position() - eye;
            const float distance = glm::length(to);
            if (distance >= reach || distance <= 0) continue;
            if (glm::dot(to / distance, forward) > cosHalf) ++tally->seen;
        }
    }
};

void BM_CrowdFrame200Members50Enemies300Coins(benchmark::State& state) {
    Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    LayerMask::SetLayerName(8, "Ground");
    Tally tally;
    auto* floor = GameObject::Create("Floor");
    floor->SetLayer(8);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {Arena * 2, 1, Arena * 2};
    for (int i = 0; i < 300; ++i) {
        auto* t = GameObject::Create("Coin");
        t->transform()->SetPosition({std::fmod(i * 7.3f, Arena * 2) - Arena, 1, std::fmod(i * 13.1f, Arena * 2) - Arena});
        auto* box = t->AddComponent<BoxCollider>();
        box->size = {3, 2, 3};
        box->isTrigger = true;
        t->AddComponent<Coin>()->tally = &tally;
    }
    std::vector<Transform*> crowd;
    const int ground = LayerMask::GetMask("Ground");
    for (int i = 0; i < 200; ++i) {
        auto* c = GameObject::Create("Member");
        c->transform()->SetPosition({(i % 20) * 2.5f - 25.f, 1.f, (i / 20) * 2.5f - 12.f});
        auto* capsule = c->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        c->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
        auto* member = c->AddComponent<Member>();
        member->index = i;
        member->ground = ground;
        member->tally = &tally;
        member->body = c->GetComponent<Rigidbody>();
        crowd.push_back(c->transform());
    }
    for (int i = 0; i < 50; ++i) {
        auto* e = GameObject::Create("Enemy");
        e->transform()->SetPosition({std::fmod(i * 11.3f, Arena) - Arena / 2, 1, std::fmod(i * 17.9f, Arena) - Arena / 2});
        e->transform()->SetRotation(glm::angleAxis(glm::radians(i * 37.f), Vector3(0, 1, 0)));
        auto* enemy = e->AddComponent<Enemy>();
        enemy->crowd = &crowd;
        enemy->tally = &tally;
    }
    eng.Tick();
    for (auto _ : state) eng.Tick();
    state.counters["enters"] = static_cast<double>(tally.enters);
    state.counters["exits"] = static_cast<double>(tally.exits);
    state.counters["seen"] = static_cast<double>(tally.seen);
    state.counters["rayHits"] = static_cast<double>(tally.grounded);
}
// A fixed number of frames (at 60 a second, with 50 physics steps a second).
BENCHMARK(BM_CrowdFrame200Members50Enemies300Coins)->Iterations(900)->Unit(benchmark::kMicrosecond);

} // namespace
