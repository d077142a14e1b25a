// A level of the sample pack in play, in a window drawn by the OpenGL driver, as the executable
// runs it: the scripted player starts the first level, then the frames are timed in rounds that
// take turns between two drivers on the same window, so both see the same machine and nearly
// the same moment of the level:
//   fixed4x: 4 samples always, drawn off-screen, resolved and copied to the window (the driver's
//            options before it read the quality settings);
//   pack:    the pack's quality settings, straight into the window where the frame fits it.
// Needs a display whose screen holds the window (the window takes at most 90 % of the screen and
// a smaller one scales it down; the counters width and height give the frame drawn):
//   xvfb-run -a -s "-screen 0 1400x2400x24" build/release/bench/bench_level_frame
// Counters: the median over rounds of each round's median frame (ms), draw calls per frame.
#include <benchmark/benchmark.h>

#include "QvSourceDir.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/FrameStats.h"
#include "app/GameStart.h"
#include "app/autoplay/Autoplay.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Content.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/DisplayGlSurface.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/storage/StorageFolders.h"

namespace {

constexpr int kRounds = 8;
constexpr int kFramesPerRound = 20; // 8 rounds of both fit in the first level
constexpr int kWarmFrames = 3; // a new driver uploads meshes and textures on its first frames

void LevelInPlay(benchmark::State& state, int width, int height) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto root = std::filesystem::temp_directory_path() / ("qv_bench_level_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::string error;
    if (!engine::StorageFolders::Configure((root / "data").string(), (root / "cache").string(), "", error) ||
        !engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    qv::ServerOptions options;
    options.headless = false;
    options.width = width;
    options.height = height;
    {
        qv::GameStart start = qv::StartEngine(options);
        engine::Engine& eng = *start.engine;
        if (start.servers.Headless()) {
            state.SkipWithError(("no window: " + start.servers.headlessReason).c_str());
        } else if (!qv::LoadFirstScene(error)) {
            state.SkipWithError(error.c_str());
        } else {
            std::FILE* sink = std::fopen("/dev/null", "w");
            qv::autoplay::AutoplayOptions autoplayOptions;
            autoplayOptions.out = sink;
            qv::autoplay::Autoplay player(autoplayOptions);
            const auto inPlay = [] {
                if (!qv::CommonLevelsManager::HasInstance()) return false;
                const qv::CommonLevel* level = qv::CommonLevelsManager::Instance()->CurrentLevel();
                return level && level->CurrentState() == qv::CommonLevelState::Started;
            };
            for (int i = 0; i < 3000 && !inPlay() && player.BeforeFrame(); ++i) eng.Tick();
            for (int i = 0; i < 60 && player.BeforeFrame(); ++i) eng.Tick(); // the crowd on its way
            if (!inPlay()) {
                state.SkipWithError("the scripted player did not reach a level in play");
            } else {
                auto& render = engine::RenderServer::Get();
                const auto use = [&render](engine::GlRenderOptions driverOptions) {
                    render.SetDriver(std::make_unique<engine::GlRenderDriver>(std::make_shared<engine::DisplayGlSurface>(),
                                                                              driverOptions));
                };
                std::vector<double> fixedRound, packRound;
                std::vector<double> drawCalls;
                int packCopies = 0, packSamples = 0;
                for (auto _ : state) {
                    for (int round = 0; round < kRounds; ++round) {
                        for (int variant = 0; variant < 2; ++variant) {
                            use(variant == 0 ? engine::GlRenderOptions{4, true} : engine::GlRenderOptions{});
                            std::vector<double> times;
                            for (int f = 0; f < kWarmFrames + kFramesPerRound && player.BeforeFrame(); ++f) {
                                const auto t0 = std::chrono::steady_clock::now();
                                eng.Tick();
                                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                                // Only frames of the level in play count (the crowd may reach the
                                // finish before the last round).
                                if (f < kWarmFrames || !inPlay()) continue;
                                times.push_back(s);
                                if (variant == 1) drawCalls.push_back(render.Driver().lastDrawCalls());
                            }
                            if (variant == 1)
                                if (auto* gl = render.DriverAs<engine::GlRenderDriver>()) {
                                    packCopies = gl->lastCopies();
                                    packSamples = gl->msaaSamples();
                                }
                            if (!times.empty())
                                (variant == 0 ? fixedRound : packRound).push_back(qv::FrameStats::Percentile(times, 0.5));
                        }
                    }
                }
                state.counters["fixed4x_ms"] = qv::FrameStats::Percentile(fixedRound, 0.5) * 1000;
                state.counters["pack_ms"] = qv::FrameStats::Percentile(packRound, 0.5) * 1000;
                state.counters["pack_samples"] = packSamples;
                state.counters["pack_copies"] = packCopies;
                state.counters["draw_calls"] = qv::FrameStats::Percentile(drawCalls, 0.5);
                state.counters["in_play"] = inPlay() ? 1 : 0;
                state.counters["rounds_fixed4x"] = static_cast<double>(fixedRound.size());
                state.counters["rounds_pack"] = static_cast<double>(packRound.size());
                state.counters["width"] = engine::Screen::width();
                state.counters["height"] = engine::Screen::height();
            }
            if (sink) std::fclose(sink);
        }
        qv::EndRun(eng);
    }
    engine::Content::Close();
    std::filesystem::remove_all(root);
}

void BM_LevelInPlay1080x1920(benchmark::State& state) { LevelInPlay(state, 1080, 1920); }
void BM_LevelInPlay540x960(benchmark::State& state) { LevelInPlay(state, 540, 960); }
BENCHMARK(BM_LevelInPlay1080x1920)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelInPlay540x960)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
