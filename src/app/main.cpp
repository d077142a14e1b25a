// The executable: reads the command line, opens the content pack, builds the servers (a
// window unless --headless or none can be opened), loads the first scene of the build and
// runs the player loop until the window closes, a signal arrives or the requested frames
// ran. Exits 0 then, non-zero with a one-line reason when the content cannot be used.

#include <CLI/CLI.hpp>
#include "QvSourceDir.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/EffectShots.h"
#include "app/FrameStats.h"
#include "app/GameStart.h"
#include "app/Servers.h"
#include "app/autoplay/Autoplay.h"
#include "platform/assets/Content.h"
#include "platform/assets/ContentValidator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/display/SignalWatch.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/runtime/RuntimeInitialize.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageFolders.h"
#include "save/QuorvalenSave.h"
#include "services/deeplinks/DeepLinkHandler.h"
#include "startup/loading/LoadingGameEntryPoint.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;
    std::string content = QV_SOURCE_DIR "/content";
    std::string data;
    std::string cache;
    std::string streaming;
    unsigned seed = 0;
    std::string screen = "1080x1920";
    std::string screenshot;
    bool autoplay = false;
    int levels = 0;
    int steps = 0;
    std::string gallery;
    bool stats = false;
    std::string deepLink;
    std::string effectShots; // development builds only
};

int Fail(const std::string& reason) {
    std::fprintf(stderr, "quorvalen: %s\n", reason.c_str());
    return 1;
}

// Every save the run tried failed (a read-only or full data folder): the player's progress is
// lost, and the run must not end as a success. Empty when nothing was lost.
std::string LostSaves() {
    if (!qv::QuorvalenSave::HasInstance()) return {};
    const auto& writes = qv::QuorvalenSave::Instance()->FileWrites();
    if (writes.tried == 0 || writes.written > 0) return {};
    return "no save file could be written to " + engine::Application::persistentDataPath() + " (" +
           std::to_string(writes.tried) + " tried); this run's progress is lost";
}

// A SIGINT or SIGTERM from the very first moment is held as a close request, read by the first
// frame: the run ends through the same pause and quit as later. A launcher may have left them
// blocked; they are let through.
void CatchSignalsFromTheStart() {
    engine::SignalWatch::Start();
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

int Run(const Options& options) {
    if (!options.screenshot.empty() && options.frames <= 0) return Fail("--screenshot needs --frames N: the frame to write");
    int width = 0, height = 0;
    if (!engine::Screen::ParseResolution(options.screen, width, height))
        return Fail("--screen expects WxH, got '" + options.screen + "'");
    engine::Random::InitState(options.seed);
    engine::Application::SetPlatform(options.headless ? engine::RuntimePlatform::Headless
                                                      : engine::RuntimePlatform::LinuxPlayer);

    std::string error;
    if (!engine::StorageFolders::Configure(options.data, options.cache, options.streaming, error)) return Fail(error);
    if (!engine::Content::Open(options.content, error, options.streaming)) return Fail(error);
    if (!engine::Content::CheckJsonFiles(error) || !engine::Content::CheckGuidTargets(error)) return Fail(error);

    qv::ServerOptions serverOptions;
    serverOptions.headless = options.headless;
    serverOptions.width = width;
    serverOptions.height = height;
    serverOptions.watchSignals = true;
    // The scripted player plays on a phone clock of its own, the same on every run.
    if (options.autoplay) qv::autoplay::Autoplay::HoldDeviceClock();
    qv::GameStart start = qv::StartEngine(serverOptions);
    engine::Engine& engine = *start.engine;
    const qv::ServerSet& servers = start.servers;
    if (!qv::LoadFirstScene(error)) return Fail(error);
    const engine::BuildSettings& build = engine::Content::Build();

    std::unique_ptr<qv::autoplay::Autoplay> autoplay;
    std::function<bool()> beforeFrame;
    if (options.autoplay) {
        qv::autoplay::AutoplayOptions autoplayOptions;
        autoplayOptions.levels = options.levels;
        autoplayOptions.seed = options.seed;
        autoplayOptions.steps = options.steps;
        autoplayOptions.gallery = options.gallery;
        autoplay = std::make_unique<qv::autoplay::Autoplay>(autoplayOptions);
        beforeFrame = [player = autoplay.get()] { return player->BeforeFrame(); };
    }
    // --deep-link: the value a phone hands over when a link opens the game, passed on once the
    // game is up.
    if (!options.deepLink.empty())
        beforeFrame = [next = beforeFrame, value = options.deepLink, passed = false]() mutable {
            if (!passed && qv::GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone()) {
                passed = true;
                if (qv::DeepLinkHandler* handler = qv::DeepLinkHandler::Instance()) handler->HandleDeepLink(value);
            }
            return next ? next() : true;
        };
#if QV_DEVELOPMENT_TOOLS
    // --effect-shots: a picture of each particle effect the run meets (development builds).
    std::unique_ptr<qv::EffectShots> effectShots;
    if (!options.effectShots.empty()) {
        if (options.headless) return Fail("--effect-shots needs a window: a headless run draws no pixels");
        effectShots = std::make_unique<qv::EffectShots>(options.effectShots);
        beforeFrame = [next = beforeFrame, shots = effectShots.get()] {
            shots->BeforeFrame();
            return next ? next() : true;
        };
    }
    const bool keepFrames = !options.effectShots.empty();
#else
    const bool keepFrames = false;
#endif
    // A frame drawn straight into the window cannot be read back afterwards.
    if (keepFrames || !options.screenshot.empty() || !options.gallery.empty()) engine::KeepFramesForScreenshot();
    // --stats: what the frames cost, printed at exit.
    std::unique_ptr<qv::FrameStats> stats;
    if (options.stats) stats = std::make_unique<qv::FrameStats>();
    const int ran = qv::RunFrames(engine, servers, options.frames, build.quality.targetFrameRate, beforeFrame, stats.get());
    if (stats) std::printf("%s\n", stats->Summary().c_str());
    if (!options.screenshot.empty()) {
        std::string error;
        if (!engine::SaveScreenshot(options.screenshot, error)) return Fail("--screenshot " + options.screenshot + ": " + error);
    }
    engine::SettingsStore::Save();
    const std::string lost = LostSaves();
    if (autoplay) {
        std::printf("quorvalen: autoplay played %d levels, won %d, and %d steps, in %d frames; balances %s\n",
                    autoplay->LevelsPlayed(), autoplay->LevelsWon(), autoplay->StepsPlayed(), ran,
                    qv::autoplay::Autoplay::CurrentBalances().ToJson().c_str());
        if (autoplay->Failed()) return Fail("autoplay: " + autoplay->Failure());
        return lost.empty() ? 0 : Fail(lost);
    }
    std::printf("quorvalen: ran %d frames\n", ran);
    return lost.empty() ? 0 : Fail(lost);
}

} // namespace

int main(int argc, char** argv) {
    CatchSignalsFromTheStart();
    Options options;
    CLI::App app{"Quorvalen"};
    app.add_flag("--headless", options.headless, "Run without a window, on a manual clock (also when no window can be opened)");
    app.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
    app.add_option("--content", options.content, "Content folder")->capture_default_str();
    app.add_option("--data", options.data, "Persistent data folder (default: per-user data folder)");
    app.add_option("--cache", options.cache, "Temporary cache folder (default: per-user cache folder)");
    app.add_option("--streaming-assets", options.streaming, "Streaming-assets folder (default: <content>/StreamingAssets)");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--screen", options.screen, "Screen size in pixels, WxH")->capture_default_str();
    app.add_flag("--autoplay", options.autoplay, "A scripted player plays the whole game by touch: the levels in catalogue order and the meta loop between them");
    app.add_option("--levels", options.levels, "With --autoplay: stop after this many levels (0: play on)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--steps", options.steps, "With --autoplay: stop after this many meta-loop steps (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--gallery", options.gallery,
                   "With --autoplay in a window: write each screen and popup met as a PNG into this folder");
    app.add_option("--screenshot", options.screenshot, "After the last of --frames, write the window as a PNG file and exit");
    app.add_flag("--stats", options.stats,
                 "At exit, print the frame time (median, 95th percentile, worst) and draw calls per frame");
    app.add_option("--deep-link", options.deepLink, "Open the game through a deep link with this value (a configured key)");
#if QV_DEVELOPMENT_TOOLS
    app.add_option("--effect-shots", options.effectShots,
                   "Development builds: in a window, write a picture of each particle effect met into this folder");
#endif
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        return Fail(std::string("fatal: ") + e.what());
    }
}
