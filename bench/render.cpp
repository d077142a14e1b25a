// Cost of what the render server does every frame: building the drawing lists, stepping
// particles, evaluating culling groups, and a level-sized frame headless and with OpenGL.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Servers.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/CullingGroup.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/render_gl/GlTestSurface.h"
#include "platform/ui/UiServer.h"
#include "support/CrowdScene.h"

namespace {

// 2000 cubes in view. Still: nothing changes between frames. CameraMoving: the camera slides
// every frame (everything is culled and sorted again). TenPercentMoving: 200 of the cubes move
// every frame as well.
void BuildFrameWith2000Renderers(benchmark::State& state, bool cameraMoves, int moving) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    engine::Camera* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    std::vector<engine::Transform*> cubes;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        // The cubes form a grid of 40 columns and 50 rows at one depth: index 0 stands at (-20,
        // -25, 60) and index 1999 at (19, 24, 60).
        go->transform()->SetPosition({static_cast<float>(i % 40) - 20.f, static_cast<float>(i / 40) - 25.f, 60.f});
        cubes.push_back(go->transform());
    }
    auto& server = engine::RenderServer::Get();
    engine::RenderFrame frame;
    // One build runs before timing, so the work of seeing all the cubes for the first time stays
    // out of the result. The loop then passes the same frame object again.
    server.BuildFrame(frame);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        // The wave climbs in steps of 0.05 from 0.05 at tick 1 to 0.95 at tick 19, then drops to 0
        // at tick 20. The camera therefore stays within one unit of its start however many
        // iterations run.
        const float wave = static_cast<float>(tick % 20) * 0.05f;
        if (cameraMoves) camera->transform()->SetPosition({wave, 0, 0});
        for (int i = 0; i < moving; ++i) {
            // A step of ten spreads the moving cubes over the grid: with 200 of them the indices
            // run 0, 10 and so on to 1990. A count above 200 would index past the 2000 cubes.
            engine::Transform* t = cubes[static_cast<std::size_t>(i * 10)];
            // Odd ticks add 0.1 and even ticks take it off again, so a cube swings between about
            // 60 and 60.1 instead of drifting away over a long run.
            t->SetPosition(t->position() + engine::Vector3(0, 0, tick % 2 ? 0.1f : -0.1f));
        }
        server.BuildFrame(frame);
        benchmark::DoNotOptimize(frame.views.data());
    }
    // The item rate counts all 2000 cubes per iteration in each variant, not just the ones that
    // moved.
    state.SetItemsProcessed(state.iterations() * 2000);
}
void BM_BuildFrameWith2000Renderers(benchmark::State& state) { BuildFrameWith2000Renderers(state, false, 0); }
void BM_BuildFrameWith2000RenderersCameraMoving(benchmark::State& state) { BuildFrameWith2000Renderers(state, true, 0); }
// The camera moves here too, so the difference from the CameraMoving result is the cost of the
// moved cubes.
void BM_BuildFrameWith2000RenderersTenPercentMoving(benchmark::State& state) {
    BuildFrameWith2000Renderers(state, true, 200);
}
BENCHMARK(BM_BuildFrameWith2000Renderers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrameWith2000RenderersCameraMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrameWith2000RenderersTenPercentMoving)->Unit(benchmark::kMicrosecond);

void BM_FrameWith50LoopingEffects(benchmark::State& state) {
    engine::Engine eng;
    qv::BuildServers(eng, {});
    eng.Scenes().CreateScene("Bench", 0);
    for (int i = 0; i < 50; ++i) {
        auto* ps = engine::GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
        // Rate times lifetime gives the steady population: 100 a second living 2 seconds is 200
        // particles an effect, or 10,000 over the 50 effects.
        ps->emission.rateOverTime = 100.f;
        ps->main.startLifetime = 2.f;
    }
    // Without this warm-up the first timed ticks would step far fewer particles than later ones.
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
    // The spheres lie on the y = 0 plane, 100 along x and 50 along z: index 0 is at (0, 0, 0) and
    // index 4999 at (99, 0, 49).
    for (int i = 0; i < 5000; ++i) spheres->push_back({{static_cast<float>(i % 100), 0, static_cast<float>(i / 100)}, 1});
    group.SetBoundingSpheres(spheres);
    group.SetBoundingDistances({10, 30, 60});
    int changes = 0;
    // The handler only counts, so little of the measured time is its own. It captures the counter
    // by reference, and the counter is read after the loop.
    group.onStateChanged = [&](const engine::CullingGroupEvent&) { ++changes; };
    float x = 0;
    for (auto _ : state) {
        // The point advances by 0.5 before each evaluation, so the group works with new distances
        // every time instead of repeating the last result.
        group.SetDistanceReferencePoint({x += 0.5f, 0, 0});
        group.Evaluate();
    }
    benchmark::DoNotOptimize(changes);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CullingGroupOf5000Spheres)->Unit(benchmark::kMicrosecond);

// A level's frame: 200 animated crowd characters (6 parts each), 300 props and a HUD. The
// headless run measures the engine's side (animation, poses, lists); the OpenGL run adds the
// driver (it needs a display: run under xvfb-run) and reports its draw calls.
void CrowdFrame(benchmark::State& state, bool gl) {
    engine::Engine eng;
    eng.Scenes().CreateScene("Bench", 0);
    std::shared_ptr<qvtest::GlTestSurface> surface;
    engine::GlRenderDriver* driver = nullptr;
    if (gl) {
        // The surface has the same 540 by 960 size as the screen resolution set below; change both
        // together.
        surface = qvtest::GlTestSurface::Create(540, 960);
        if (!surface) {
            state.SkipWithError("no OpenGL context (run under xvfb-run)");
            // SkipWithError only marks the run as failed and does not leave the function, so the
            // return is what keeps a null surface from reaching the driver.
            return;
        }
        auto owned = std::make_unique<engine::GlRenderDriver>(surface);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. It
        // owns nothing and is used once more after the loop, for the sample count.
        driver = owned.get();
        if (!engine::RenderServer::Get().SetDriver(std::move(owned))) {
            state.SkipWithError("the OpenGL driver did not start");
            return;
        }
    }
    engine::Screen::SetResolution(540, 960);
    const qvtest::CrowdScene scene = qvtest::CrowdScene::Build();
    // Two frames run untimed so that first-frame setup is not measured.
    eng.RunFrames(2);
    for (auto _ : state) eng.RunFrames(1);
    // This is read once after the loop, so it shows the draw calls of the last frame, not a sum or
    // an average. Asking through the base driver type lets one line serve both runs.
    state.counters["draw_calls"] = engine::RenderServer::Get().DriverAs<engine::RenderDriver>()->lastDrawCalls();
    if (driver) state.counters["msaa_samples"] = driver->msaaSamples();
}
void BM_CrowdFrameHeadless(benchmark::State& state) { CrowdFrame(state, false); }
void BM_CrowdFrameOpenGL(benchmark::State& state) { CrowdFrame(state, true); }
BENCHMARK(BM_CrowdFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdFrameOpenGL)->Unit(benchmark::kMillisecond);

} // namespace
