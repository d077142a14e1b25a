#pragma once
// The one place drivers are chosen: builds the engine's servers in the order they depend on
// each other (display, input, audio, render, UI) and wires the seams between them. The
// executable and the tests call the same function, so a test runs what a player runs.

#include <functional>
#include <string>

#include "platform/audio/AudioServer.h"
#include "platform/display/DisplayServer.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/input/InputServer.h"
#include "platform/render/RenderServer.h"

namespace engine {
class UiServer;
} // namespace engine

namespace qv {

class FrameStats;

struct ServerOptions {
    // Headless drivers everywhere; otherwise a window is tried and, if none opens, the run
    // goes on headless with the reason in `ServerSet::headlessReason`.
    bool headless = true;
    int width = 1080;
    int height = 1920;
    float dpi = 420.f;
    std::string title = "Quorvalen";
    // SIGINT and SIGTERM close the game like its window (the executable asks for this).
    bool watchSignals = false;
    // Audio through a device when one opens (a windowed run asks for this).
    bool deviceAudio = false;
};

struct ServerSet {
    engine::DisplayServer* display = nullptr;
    engine::InputServer* input = nullptr;
    engine::AudioServer* audio = nullptr;
    engine::RenderServer* render = nullptr;
    engine::UiServer* ui = nullptr;
    // Set when a window was asked for and the run fell back to headless.
    std::string headlessReason;
    bool Headless() const;
};

// Every driver this build has, per server, headless last.
engine::DisplayDrivers DisplayDriverList();
engine::InputDrivers InputDriverList();
engine::AudioDrivers AudioDriverList();
engine::RenderDrivers RenderDriverList();

// Installs the servers into `engine` (which destroys them, in reverse order, after its
// scenes). Call once per engine, right after making it; a second call logs an error and
// returns the servers built the first time.
ServerSet BuildServers(engine::Engine& engine, const ServerOptions& options);

// The open content pack's collision matrix (build.json's ignoredCollisions, by layer name)
// into the engine's physics; BuildServers does this. A pair naming an unknown layer is logged
// and skipped.
void ApplyCollisionMatrix(engine::Engine& engine);

// What the executable does when its run ends, however it ends (window close, signal, the
// last requested frame): the pause notice, then the quit callbacks.
void EndRun(engine::Engine& engine);

// The executable's loop: frames until the window closes, a signal arrives, `frames` ran
// (0: no limit) or `beforeFrame` (called before each frame, when given) answers false, then
// EndRun. A windowed run keeps to `frameRate`. Returns the frames run. Each frame's time and
// draw calls go to `stats` when given.
int RunFrames(engine::Engine& engine, const ServerSet& servers, int frames, int frameRate,
              const std::function<bool()>& beforeFrame = nullptr, FrameStats* stats = nullptr);

} // namespace qv
