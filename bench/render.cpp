// Cost of what the render server does every frame: building the drawing lists, stepping
// particles and evaluating culling groups.
#include <benchmark/benchmark.h>

#include "app/Servers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderServer.h"

namespace {

void BM_BuildFrameWith2000Renderers(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        go->transform()->SetPosition({static_cast<float>(i % 40) - 20.f, static_cast<float>(i / 40) - 25.f, 60.f});
    }
    auto& server = engine::RenderServer::Get();
    for (auto _ : state) benchmark::DoNotOptimize(server.BuildFrame());
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_BuildFrameWith2000Renderers)->Unit(benchmark::kMicrosecond);

void BM_FrameWith50LoopingEffects(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    for (int i = 0; i < 50; ++i) {
        auto* ps = engine::GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
        ps->emission.rateOverTime = 100.f;
        ps->main.startLifetime = 2.f;
    }
    eng.RunFrames(180); // about 200 live particles each
    for (auto _ : state) eng.Tick();
}
BENCHMARK(BM_FrameWith50LoopingEffects)->Unit(benchmark::kMicrosecond);

void BM_CullingGroupOf5000Spheres(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    engine::CullingGroup group;
    auto spheres = std::make_shared<std::vector<engine::BoundingSphere>>();
    for (int i = 0; i < 5000; ++i) spheres->push_back({{static_cast<float>(i % 100), 0, static_cast<float>(i / 100)}, 1});
    group.SetBoundingSpheres(spheres);
    group.SetBoundingDistances({10, 30, 60});
    int changes = 0;
    group.onStateChanged = [&](const engine::CullingGroupEvent&) { ++changes; };
    float x = 0;
    for (auto _ : state) {
        group.SetDistanceReferencePoint({x += 0.5f, 0, 0});
        group.Evaluate();
    }
    benchmark::DoNotOptimize(changes);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CullingGroupOf5000Spheres)->Unit(benchmark::kMicrosecond);

} // namespace
