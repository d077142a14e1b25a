#include "app/Servers.h"

#include "app/FrameStats.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/audio/AudioDriverSdl.h"
#include "platform/assets/Content.h"
#include "platform/audio/AudioServer.h"
#include "platform/display/DisplayDriverSdl.h"
#include "platform/display/DisplayServer.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/InputDriverSdl.h"
#include "platform/input/InputServer.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/render/RenderServer.h"
#include "platform/render/gl/DisplayGlSurface.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/ui/UiServer.h"

namespace qv {

bool ServerSet::Headless() const { return !display || display->IsHeadless(); }

engine::DisplayDrivers DisplayDriverList() {
    engine::DisplayDrivers drivers = engine::DisplayServer::HeadlessOnly();
    drivers.Add("SDL", [] { return std::make_unique<engine::DisplayDriverSdl>(); });
    return drivers;
}

engine::InputDrivers InputDriverList() {
    engine::InputDrivers drivers = engine::InputServer::HeadlessOnly();
    drivers.Add("SDL", [] { return std::make_unique<engine::InputDriverSdl>(); });
    return drivers;
}

engine::AudioDrivers AudioDriverList() {
    engine::AudioDrivers drivers = engine::AudioServer::HeadlessOnly();
    drivers.Add("SDL", [] { return std::make_unique<engine::AudioDriverSdl>(); });
    return drivers;
}

// OpenGL draws into the display's window; without a context it gives way to the headless
// driver, which keeps the draw lists.
engine::RenderDrivers RenderDriverList() {
    engine::RenderDrivers drivers = engine::RenderServer::HeadlessOnly();
    drivers.Add("OpenGL", [] { return std::make_unique<engine::GlRenderDriver>(std::make_shared<engine::DisplayGlSurface>()); });
    return drivers;
}

ServerSet BuildServers(engine::Engine& engine, const ServerOptions& options) {
    using namespace engine;
    ServerSet set;
    // Built already: a second set would take the screen from the first and leave drivers
    // fighting over one window.
    if (DisplayServer* built = engine.FindServer<DisplayServer>()) {
        Log::Error("BuildServers: this engine's servers are built already; the first set stays");
        set.display = built;
        set.input = engine.FindServer<InputServer>();
        set.audio = engine.FindServer<AudioServer>();
        set.render = engine.FindServer<RenderServer>();
        set.ui = engine.FindServer<UiServer>();
        return set;
    }

    const DisplayDrivers displayDrivers = DisplayDriverList();
    DisplayRequest request;
    request.width = options.width;
    request.height = options.height;
    request.dpi = options.dpi;
    request.title = options.title;
    set.display = &engine.Install(std::make_unique<DisplayServer>(
        displayDrivers, options.headless ? displayDrivers.HeadlessName() : std::string("SDL"), request));
    if (!options.headless && set.display->IsHeadless()) set.headlessReason = set.display->StartFailure();
    if (options.watchSignals) set.display->WatchSignals();
    // Everything else follows the display: a window brings its devices, headless brings none.
    const bool windowed = !set.display->IsHeadless();

    const InputDrivers inputDrivers = InputDriverList();
    set.input = &engine.Install(std::make_unique<InputServer>(inputDrivers, windowed ? "SDL" : inputDrivers.HeadlessName()));

    const AudioDrivers audioDrivers = AudioDriverList();
    const bool deviceAudio = windowed || options.deviceAudio;
    set.audio = &engine.Install(std::make_unique<AudioServer>(audioDrivers, deviceAudio ? "SDL" : audioDrivers.HeadlessName()));

    const RenderDrivers renderDrivers = RenderDriverList();
    // The first driver of the list draws into the window; headless runs keep the draw lists.
    set.render = &engine.Install(
        std::make_unique<RenderServer>(renderDrivers, windowed ? std::string() : renderDrivers.HeadlessName()));

    set.ui = &engine.Install(std::make_unique<UiServer>());
    set.ui->pointerSource = set.input;

    set.input->FollowFocus(*set.display);
    ApplyCollisionMatrix(engine);
    return set;
}

void ApplyCollisionMatrix(engine::Engine& engine) {
    if (!engine::Content::IsOpen()) return;
    engine::PhysicsServer& physics = engine.Server<engine::PhysicsServer>();
    for (const auto& pair : engine::Content::Build().ignoredCollisions) {
        if (pair.size() != 2) {
            engine::Log::Error("build.json: ignoredCollisions: a pair names two layers, this one " +
                               std::to_string(pair.size()));
            continue;
        }
        const int a = engine::LayerMask::NameToLayer(pair[0]);
        const int b = engine::LayerMask::NameToLayer(pair[1]);
        if (a < 0 || b < 0) {
            engine::Log::Error("build.json: ignoredCollisions: no layer named '" + (a < 0 ? pair[0] : pair[1]) + "'");
            continue;
        }
        physics.IgnoreLayerCollision(a, b, true);
    }
}

void EndRun(engine::Engine& engine) {
    // A phone pauses an application before it goes away, and pausing is when the game saves.
    // An in-game quit already ran its quit callbacks and is not paused again.
    const bool pauses = !engine.IsQuitting();
    engine.PauseAndQuit();
    if (pauses) engine::Log::Info("quorvalen: paused before leaving");
}

int RunFrames(engine::Engine& engine, const ServerSet& servers, int frames, int frameRate,
              const std::function<bool()>& beforeFrame, FrameStats* stats) {
    const bool paced = !servers.Headless();
    const auto period = std::chrono::microseconds(1'000'000 / (frameRate > 0 ? frameRate : 60));
    int ran = 0;
    while ((frames <= 0 || ran < frames) && !engine.QuitRequested()) {
        const auto start = std::chrono::steady_clock::now();
        if (beforeFrame && !beforeFrame()) break;
        const auto tickStart = std::chrono::steady_clock::now();
        engine.Tick();
        ++ran;
        if (stats)
            stats->Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - tickStart).count(),
                       servers.render ? servers.render->Driver().lastDrawCalls() : 0);
        // Until the renderer waits for the screen, a windowed run keeps to the frame rate.
        if (paced) std::this_thread::sleep_until(start + period);
    }
    EndRun(engine);
    return ran;
}

} // namespace qv
