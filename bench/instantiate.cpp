// Copying a 10-object template (what the crowd, bullets, effects and ragdolls cost at run
// time), and looking components up on a typical 5-component object.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/objects/BlockPool.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"


namespace benchtypes {

struct Brain : engine::Behaviour {
    float speed = 3.5f;
    int health = 10;
    std::string team = "red";
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::GameObject> body;
    std::vector<engine::Ref<engine::Transform>> points;
};
struct Part : engine::Behaviour {
    float weight = 1.f;
    int slot = 0;
    engine::Ref<Brain> owner;
};
struct Extra : engine::Behaviour {
    int value = 0;
};

QV_REFLECT_TYPE(Brain, engine::Behaviour)
    .Field("speed", &Brain::speed)
    .Field("health", &Brain::health)
    .Field("team", &Brain::team)
    .Field("muzzle", &Brain::muzzle)
    .Field("body", &Brain::body)
    .Field("points", &Brain::points);
QV_REFLECT_TYPE(Part, engine::Behaviour)
    .Field("weight", &Part::weight)
    .Field("slot", &Part::slot)
    .Field("owner", &Part::owner);
QV_REFLECT_TYPE(Extra, engine::Behaviour).Field("value", &Extra::value);

} // namespace benchtypes

namespace {

using namespace engine;
using namespace benchtypes;

// Root with a body, a capsule and the brain; nine parts under it, two levels deep, some with
// trigger boxes, referring back to the brain.
GameObject* BuildTemplate(Scene* scene) {
    auto* root = GameObject::Create("Enemy", scene);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    root->AddComponent<Rigidbody>()->isKinematic = true;
    auto* brain = root->AddComponent<Brain>();
    Transform* parent = root->transform();
    for (int i = 0; i < 9; ++i) {
        auto* part = GameObject::Create("Part" + std::to_string(i), scene);
        part->transform()->SetParent(i % 3 == 0 ? root->transform() : parent, false);
        part->transform()->SetLocalPosition({0, 0.2f * i, 0});
        auto* p = part->AddComponent<Part>();
        p->slot = i;
        p->owner = brain;
        if (i % 3 == 1) {
            auto* box = part->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {0.3f, 0.3f, 0.3f};
        }
        if (i % 3 == 0) parent = part->transform();
        brain->points.emplace_back(part->transform());
        if (i == 8) brain->muzzle = part->transform();
        if (i == 0) brain->body = part;
    }
    return root;
}

void BM_Instantiate10ObjectTemplate(benchmark::State& state) {
    Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    Prefab prefab;
    HierarchyBuild build;
    GameObject* original = BuildTemplate(prefab.HoldingScene());
    build.CommitAsleep();
    // The copies are destroyed 256 at a time outside the measured time (as the game's pools
    // and level ends would), and a frame passes then: without frames the engine's list of
    // behaviours waiting for Start only grows, and a long run measures that growth.
    DestroyImmediate(Instantiate(original)); // the first one starts the physics server
    {
        // What one copy takes: heap allocations, and blocks of the engine's pool.
        const long long allocations = benchalloc::Count();
        const std::size_t blocks = BlockPool::Shared().BlocksInUse();
        GameObject* probe = Instantiate(original);
        state.counters["heapAllocsPerCopy"] = static_cast<double>(benchalloc::Count() - allocations);
        state.counters["poolBlocksPerCopy"] = static_cast<double>(BlockPool::Shared().BlocksInUse() - blocks);
        DestroyImmediate(probe);
    }
    std::vector<GameObject*> copies;
    copies.reserve(256);
    for (auto _ : state) {
        copies.push_back(Instantiate(original));
        if (copies.size() == 256) {
            state.PauseTiming();
            for (GameObject* c : copies) DestroyImmediate(c);
            copies.clear();
            eng.Tick();
            state.ResumeTiming();
        }
    }
    for (GameObject* c : copies) DestroyImmediate(c);
}
BENCHMARK(BM_Instantiate10ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Transform, capsule, body and two behaviours: found first, found last, not there.
void BM_GetComponent(benchmark::State& state) {
    Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    auto* go = GameObject::Create("Member");
    go->AddComponent<CapsuleCollider>();
    go->AddComponent<Rigidbody>();
    go->AddComponent<Part>();
    go->AddComponent<Brain>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(go->GetComponent<CapsuleCollider>());
        benchmark::DoNotOptimize(go->GetComponent<Brain>());
        benchmark::DoNotOptimize(go->GetComponent<Extra>());
    }
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["nsPerLookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetComponent);

} // namespace
