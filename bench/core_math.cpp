// Cost of the per-frame mesh-list rebuild (the vision cone's vertex list) and of Bezier sampling.
#include <benchmark/benchmark.h>

#include "core/math/curves/BezierUtils.h"
#include "core/math/collections/CustomList.h"
#include "platform/engine/basics/Math.h"

namespace {

void BM_RebuildVertexList(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    // Built once outside the loop, so an iteration pays for Clear and the refill but not for
    // constructing the list.
    qv::CustomList<engine::Vector3> list(0, 100);
    for (auto _ : state) {
        list.Clear();
        for (int i = 0; i < vertices; ++i) list.Add(engine::Vector3(static_cast<float>(i), 0, 1));
        benchmark::DoNotOptimize(list.Items().data());
    }
    // Counted per vertex, so the rates of the 128 and 1024 runs can be compared.
    state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_RebuildVertexList)->Arg(128)->Arg(1024);

void BM_BezierSample100(benchmark::State& state) {
    const engine::Vector3 a(0, 0, 0), b(5, 10, 0), c(10, 0, 0);
    // The result goes straight to DoNotOptimize, otherwise the compiler could drop work nobody
    // reads.
    for (auto _ : state) benchmark::DoNotOptimize(qv::BezierUtils::GetBezierPoints(a, b, c, 100, 1.1f));
}
BENCHMARK(BM_BezierSample100);

} // namespace
