// Cost of a full save pass: every registered save-data class written to its file, and a pass
// where nothing changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <utility>

#include "app/Servers.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "save/ChangeableValueSave.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"

namespace {

// Ten classes of thirty fields each: numbers, texts, flags, lists, maps and observable values,
// roughly what the game's statistics, shop and currency data hold.
template <int N> class BenchSaveData : public qv::QuorvalenSaveData {
public:
    int counters[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    float values[6] = {0.5f, 1.25f, 3.f, 9.75f, 100.1f, 0.001f};
    std::string names[4] = {"player", "level_12", "skin_red", "location_3"};
    bool flags[4] = {true, false, true, true};
    std::vector<int> levels = std::vector<int>(40, 7);
    std::map<std::string, int> shop = {{"skin_a", 1}, {"skin_b", 0}, {"skin_c", 3}, {"skin_d", 2}};
    qv::ChangeableValue<int> completed{3};
    engine::DateTime exitTime = engine::DateTime::UtcNow();
    engine::TimeSpan played = engine::TimeSpan::FromSeconds(3600.5);
};

template <int N> struct Register {
    Register() {
        using T = BenchSaveData<N>;
        // The classes differ only in N: each is registered under a name of its own first, or
        // all would claim the simple name "BenchSaveData".
        engine::TypeRegistry::Get().Register(typeid(T), "BenchSaveData" + std::to_string(N));
        qv::SaveDataBuilder<T, qv::QuorvalenSaveData> b;
        b.FullName("BenchSaveData" + std::to_string(N));
        for (int i = 0; i < 10; ++i) AddInt(b, "counter" + std::to_string(i), i);
        b.Field("levels", &T::levels).Field("shop", &T::shop).Field("completed", &T::completed);
        b.Field("exitTime", &T::exitTime).Field("played", &T::played);
    }
    template <typename B> static void AddInt(B& b, const std::string& name, int index) {
        // Fields of one array element each, so the class has a few dozen saved members.
        auto& info = engine::TypeRegistry::Get().Register(typeid(BenchSaveData<N>), "BenchSaveData" + std::to_string(N));
        engine::FieldInfo f;
        f.name = name;
        f.flags = engine::FieldSaved;
        f.owner = &info;
        f.valueType = typeid(int);
        f.saveWrite = [name, index](const void* o, void* w) {
            auto* self = static_cast<const BenchSaveData<N>*>(o);
            auto* writer = static_cast<qv::SaveJsonWriter*>(w);
            writer->Write(name, self->counters[index]);
            writer->Write(name + "_f", self->values[index % 6]);
            writer->Write(name + "_s", self->names[index % 4]);
        };
        info.fields.push_back(std::move(f));
        (void)b;
    }
};
Register<1> r1;
Register<2> r2;
Register<3> r3;
Register<4> r4;
Register<5> r5;
Register<6> r6;
Register<7> r7;
Register<8> r8;
Register<9> r9;
Register<10> r10;

// A started engine whose save store works in a fresh folder of its own.
struct SaveBench {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv_bench_save";
    engine::Engine eng;
    qv::QuorvalenSave* store = nullptr;
    SaveBench() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        qv::BuildServers(eng, {});
        eng.Scenes().CreateScene("Bench", 0);
        store = qv::QuorvalenSave::Instance();
        store->SaveAll();
    }
    ~SaveBench() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

template <int... N> void ChangeBenchClasses(qv::QuorvalenSave* store, int round, std::integer_sequence<int, N...>) {
    ((store->GetData<BenchSaveData<N + 1>>()->counters[0] = round), ...);
}

// Every class changed each round: the bench's own by a counter, the game's (whose fields it does
// not know) by their file going between rounds, which the store notices and writes again.
void BM_SaveAllClasses(benchmark::State& state) {
    SaveBench bench;
    std::vector<std::string> gameFiles;
    for (const auto& info : bench.store->Infos())
        if (info.Type->fullName.rfind("BenchSaveData", 0) != 0) gameFiles.push_back(info.FilePath);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeBenchClasses(bench.store, ++round, std::make_integer_sequence<int, 10>{});
        for (const auto& file : gameFiles) std::filesystem::remove(file);
        state.ResumeTiming();
        bench.store->SaveAll();
    }
    state.counters["classes"] = static_cast<double>(bench.store->Infos().size());
}
BENCHMARK(BM_SaveAllClasses)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nothing changed since the last pass: no file is written.
void BM_SaveAllUnchanged(benchmark::State& state) {
    SaveBench bench;
    for (auto _ : state) bench.store->SaveAll();
    state.counters["classes"] = static_cast<double>(bench.store->Infos().size());
}
BENCHMARK(BM_SaveAllUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
