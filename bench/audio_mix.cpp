// Cost of one device buffer (1024 stereo frames) for a busy scene: many voices at once,
// resampled from 44.1 kHz to 48 kHz with a non-unit pitch. The device thread must finish a
// buffer well inside its 21 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Servers.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Transform.h"

static void BM_MixVoices(benchmark::State& state) {
    engine::Engine engine;
    qv::BuildServers(engine, {});
    engine.Scenes().CreateScene("Bench", 0);
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    auto clip = engine::AudioClip::Create("tone", 44100, 1, 44100);
    std::vector<float> data(44100, 0.01f);
    clip->SetData(data, 0);
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::Create("Voice");
        go->transform()->SetPosition({float(i), 0, 3});
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->pitch = 1.1f;
        source->spatialBlend = 1;
        source->Play();
    }
    auto& server = engine::AudioServer::Get();
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        server.Mix(out.data(), 1024, 2, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32)->Arg(128);
