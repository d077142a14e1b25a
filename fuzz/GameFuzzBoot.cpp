#include "GameFuzzBoot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzPack.h"
#include "platform/assets/Content.h"
#include "platform/render/RenderServer.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageFolders.h"
#include "startup/loading/LoadingGameEntryPoint.h"

namespace qvfuzz {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Abort(const std::string& why) {
    std::fprintf(stderr, "fuzz: the game does not boot: %s\n", why.c_str());
    std::abort();
}
} // namespace

GameFuzzBoot& GameFuzzBoot::Get() {
    // Never destroyed: the engine outlives every input, and tearing the game down at exit
    // would only add noise to the run's end.
    static GameFuzzBoot* boot = new GameFuzzBoot();
    return *boot;
}

GameFuzzBoot::GameFuzzBoot() {
    SilenceLog();
    _root = CopyContentPack("qv_fuzz_game_", SceneFile);
    const std::string folders = _root.string() + "_folders";
    std::error_code ec;
    fs::remove_all(folders, ec);
    std::string error;
    if (!engine::StorageFolders::Configure(folders + "/data", folders + "/cache", "", error)) Abort(error);
    if (!engine::Content::Open(_root.string(), error)) Abort(error);
    // A player who accepted the privacy window on an earlier start: nobody taps here, and the
    // loading waits for that answer on a first start.
    engine::SettingsStore::Reload();
    engine::SettingsStore::SetInt("cons", 1);
    engine::SettingsStore::Save();
    qv::ServerOptions options;
    options.headless = true;
    _start = qv::StartEngine(options);
    if (!qv::LoadFirstScene(error)) Abort(error);
    auto* loading = qv::GameLoading::LoadingGameEntryPoint::Instance();
    for (int frame = 0; frame < 3000 && loading && !loading->IsSequenceDone(); ++frame) _start.engine->Tick();
    if (!loading || !loading->IsSequenceDone()) Abort("the loading sequence did not end");
    // Each frame of the booted game would build the whole menu and level again for the
    // headless driver, most of a run's time with nothing fuzzed in it: runs draw on their own.
    _start.servers.render->drawEachFrame = false;
    static const fs::path root = _root;
    static const fs::path extra = folders;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::remove_all(extra, ignored);
    });
}

void GameFuzzBoot::Tick(int frames) const {
    for (int i = 0; i < frames; ++i) _start.engine->Tick();
}

void GameFuzzBoot::Draw() const { _start.servers.render->Draw(); }

} // namespace qvfuzz
