#pragma once
// The game's start-up after the content pack is open, in the order the executable runs it: the
// engine made with the pack's time settings, its servers, the frame rate and time scale, the
// start-up registrations around loading the first scene. Tests that boot the pack call the same.

#include <memory>
#include <string>

#include "app/Servers.h"
#include "platform/engine/runtime/Engine.h"

namespace qv {

struct GameStart {
    std::unique_ptr<engine::Engine> engine;
    ServerSet servers;
};

// The engine and its servers (a headless run, or a window that fell back to headless, steps on
// a manual clock of 1/60 s), with the pack's time scale and frame rate applied.
GameStart StartEngine(const ServerOptions& options);

// Runs the registrations meant before the first scene, checks every asset the scenes reach,
// loads the first scene, then runs the registrations meant after it. False with the reason when
// the pack is unusable.
bool LoadFirstScene(std::string& error);

} // namespace qv
