// Cost of the player loop and of event dispatch, and the heap allocations of a frame.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <vector>

#include "app/Servers.h"
#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Log.h"


namespace {

struct Ticker : engine::Behaviour {
    float acc = 0;
    void Update() override { acc += engine::Time::deltaTime(); }
};

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
    eng.Tick();
    for (auto _ : state) eng.Tick();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_100000EventDispatches(benchmark::State& state) {
    engine::Event<int> e;
    long long sum = 0;
    e.Subscribe([&sum](int v) { sum += v; });
    e.Subscribe([&sum](int v) { sum -= v / 2; });
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) e.Invoke(i);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_100000EventDispatches)->Unit(benchmark::kMicrosecond);

struct HubUser {
    long long ticks = 0;
    void Tick() { ++ticks; }
};

// The frame hub with each user as a member-function updater and as a handler of its per-frame event.
qv::MainGameComponent* HubWithUsers(std::vector<HubUser>& users) {
    auto* hub = qv::MainGameComponent::Instance();
    for (auto& user : users) {
        hub->AddUpdater(qv::EngineUpdateType::Default, engine::Action<>(&user, &HubUser::Tick));
        hub->UpdateEvent.Subscribe(&user, &HubUser::Tick);
    }
    return hub;
}

// The frame hub with 1,000 member-function updaters and 1,000 member-function handlers of its
// per-frame event: a frame is expected to allocate nothing.
void BM_FrameHubAllocationsPerFrame(benchmark::State& state) {
    engine::Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    std::vector<HubUser> users(1000);
    HubWithUsers(users);
    for (int i = 0; i < 3; ++i) eng.Tick(); // first-frame work (starts, ticks) out of the way
    long long frames = 0;
    const long long before = benchalloc::Count();
    for (auto _ : state) {
        eng.Tick();
        ++frames;
    }
    const long long made = benchalloc::Count() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["updaters"] = 1000;
    state.counters["handlers"] = 1000;
    benchmark::DoNotOptimize(users.front().ticks);
}
BENCHMARK(BM_FrameHubAllocationsPerFrame)->Unit(benchmark::kMicrosecond);

// The same hub dispatch alone, without the rest of the player loop.
void BM_FrameHubUpdateAllocations(benchmark::State& state) {
    engine::Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    std::vector<HubUser> users(1000);
    auto* hub = HubWithUsers(users);
    eng.Tick();
    long long calls = 0;
    const long long before = benchalloc::Count();
    for (auto _ : state) {
        hub->Update();
        ++calls;
    }
    const long long made = benchalloc::Count() - before;
    state.counters["allocs_per_update"] = calls ? static_cast<double>(made) / static_cast<double>(calls) : 0.0;
}
BENCHMARK(BM_FrameHubUpdateAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
