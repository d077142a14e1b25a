// Cost of the player loop and of event dispatch.
#include <benchmark/benchmark.h>

#include "app/Servers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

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

} // namespace
