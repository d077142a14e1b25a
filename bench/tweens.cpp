// One frame of 10,000 running tweens: float tweens with an ease, and transform moves.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Servers.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

// Both benchmarks create this many tweens and also use it as the item count, so their item rates
// are per tween and can be compared.
constexpr int TweenCount = 10000;

void BM_FloatTweensOneFrame(benchmark::State& state) {
    engine::Engine engine;
    qv::BuildServers(engine, {});
    engine.Scenes().CreateScene("Bench", 0);
    // The vector gets its full size up front because the tweens below keep raw pointers to its
    // elements. Growing it later could move the storage and leave those pointers dangling.
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        // A length of 1e6 seconds at 0.016 a step takes 62.5 million updates, so the tweens stay
        // mid-flight while they are timed.
        engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& manager = engine.Server<engine::TweenManager>();
    manager.Update(engine::UpdateType::Normal, 0.016f); // every tween started
    for (auto _ : state) {
        manager.Update(engine::UpdateType::Normal, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    // The count is taken from the manager after the loop, so a value below 10,000 would show that
    // tweens had ended during the run.
    state.counters["tweens"] = static_cast<double>(manager.PlayingCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_FloatTweensOneFrame)->Unit(benchmark::kMicrosecond);

void BM_TransformMovesOneFrame(benchmark::State& state) {
    engine::Engine engine;
    qv::BuildServers(engine, {});
    engine.Scenes().CreateScene("Bench", 0);
    for (int i = 0; i < TweenCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Mover");
        // Each mover has its own target: number 0 goes to (0, 1, 0) and number 9999 to (9999, 1,
        // 0). The y of 1 keeps even the first target away from the origin.
        engine::TweenMove(go->transform(), engine::Vector3(static_cast<float>(i), 1, 0), 1e6f);
    }
    auto& manager = engine.Server<engine::TweenManager>();
    // The first update is left out of the timing, so the loop measures tweens that are already
    // started.
    manager.Update(engine::UpdateType::Normal, 0.016f);
    for (auto _ : state) manager.Update(engine::UpdateType::Normal, 0.016f);
    state.counters["tweens"] = static_cast<double>(manager.PlayingCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TransformMovesOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
