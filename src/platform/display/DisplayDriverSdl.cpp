/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into reports to the
 * display server. Init builds up in order, video subsystem, window, context, and on a failure
 * after the first step calls Finish, which releases whatever exists in reverse. Each frame Poll
 * drains the window and application events and passes them to Handle. Sizes reported to the server
 * are in drawable pixels, which can exceed the window's own size on high-density desktops.
 */
#include "platform/display/DisplayDriverSdl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/DisplayServer.h"
#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// The largest size of the requested aspect that fits in `bounds` (at most the request).
void FitInto(const SDL_Rect& bounds, int& w, int& h) {
    // Unusable bounds leave the request as it is, which also avoids a zero or negative scale.
    if (bounds.w <= 0 || bounds.h <= 0) return;
    // One scale for both sides keeps the aspect, and the 1.0 stops small requests from growing.
    // For 1080x1920 in bounds of 1920x1000 the height decides: 900 / 1920 = 0.46875, giving
    // 506x900.
    const double scale = std::min({1.0, bounds.w * 0.9 / w, bounds.h * 0.9 / h});
    w = std::max(1, int(std::lround(w * scale)));
    h = std::max(1, int(std::lround(h * scale)));
}
} // namespace

// Covers an owner that never called Finish; after an earlier call it finds nothing left to
// release.
DisplayDriverSdl::~DisplayDriverSdl() { Finish(); }

bool DisplayDriverSdl::Init(DisplayServer& server, std::string& error) {
    // SIGINT and SIGTERM go through the display server's own watch, headless or not.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Set only once the subsystem runs, so that Finish quits it exactly when this driver started
    // it.
    _video = true;
    // With no display server to talk to, SDL settles on a window-less video driver; that is
    // no screen for a player, unless someone asked for it by name (SDL_VIDEODRIVER).
    const char* video = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, landing on "dummy" is a failure; with it set to "dummy", the
    // same driver is accepted. The comparison with the asked name ignores case.
    if (video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, video) == 0)) {
        error = std::string("SDL found no display, only its '") + video + "' video driver";
        Finish();
        return false;
    }
    // The context's kind must be set before the window exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const DisplayRequest& request = server.Request();
    int w = std::max(1, request.width), h = std::max(1, request.height);
    SDL_Rect bounds{};
    // If the desktop's bounds cannot be read, the window opens at the requested size.
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) FitInto(bounds, w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Finish();
        return false;
    }
    // Kept so that Handle can tell this window's events from those of others.
    _windowId = SDL_GetWindowID(AsWindow(_window));
    _context = SDL_GL_CreateContext(AsWindow(_window));
    if (!_context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Finish();
        return false;
    }
    SDL_GL_MakeCurrent(AsWindow(_window), _context);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(AsWindow(_window));
    // An unknown display index falls back to the first display, and a missing or zero density to
    // 96.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        server.ReportDpi(ddpi);
    else
        server.ReportDpi(96.f);
    // Replaces the requested size the server started with by the real one in pixels, which can
    // raise its resize event during Init.
    ReportSize(server);
    if (w != request.width || h != request.height)
        Log::Info("Display: the " + std::to_string(request.width) + "x" + std::to_string(request.height) +
                  " screen is shown in a " + std::to_string(w) + "x" + std::to_string(h) + " window");
    return true;
}

// The context goes before its window and the window before the subsystem. Clearing each field
// makes a second call harmless and lets HasGlContext, Poll and DrawableSize notice the closed
// state.
void DisplayDriverSdl::Finish() {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(AsWindow(_window));
    _window = nullptr;
    _windowId = 0;
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _video = false;
}

void DisplayDriverSdl::ReportSize(DisplayServer& server) {
    const Vector2Int size = DrawableSize();
    server.ReportResize(size.x, size.y);
}

void DisplayDriverSdl::Poll(DisplayServer& server) {
    if (!_video) return;
    // SDL_PeepEvents only looks at what is already queued, so pending system events must be
    // gathered first.
    SDL_PumpEvents();
    // From the quit event to the window manager's events: quit, the application's
    // background/foreground notices, display and window events. Input events stay queued.
    SDL_Event events[32];
    // Repeats until the range is empty: 40 waiting events are handled as 32, then 8, and the third
    // read ends the loop.
    for (;;) {
        const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) Handle(&events[i], server);
    }
}

// Takes an untyped pointer so that the header needs no SDL types; it must point at an SDL_Event.
void DisplayDriverSdl::Handle(const void* raw, DisplayServer& server) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
    switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: server.ReportClose(); return;
    case SDL_APP_WILLENTERBACKGROUND: server.ReportMinimized(true); return;
    case SDL_APP_DIDENTERFOREGROUND: server.ReportMinimized(false); return;
    case SDL_WINDOWEVENT: break;
    default: return;
    }
    // The window fields are valid only for window events, hence the return in the other cases
    // above. Events of other windows have already left the queue and are dropped here.
    if (ev.window.windowID != _windowId) return;
    switch (ev.window.event) {
    case SDL_WINDOWEVENT_CLOSE: server.ReportClose(); break;
    // One resize can produce both events; the server ignores the second because the size is the
    // same.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: ReportSize(server); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: server.ReportFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: server.ReportFocus(false); break;
    // Hiding counts as minimising and showing as restoring; repeats are harmless since the server
    // acts only on a change.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: server.ReportMinimized(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: server.ReportMinimized(false); break;
    default: break;
    }
}

bool DisplayDriverSdl::MakeCurrent() { return _context && SDL_GL_MakeCurrent(AsWindow(_window), _context) == 0; }

void DisplayDriverSdl::SwapBuffers() {
    if (_context) SDL_GL_SwapWindow(AsWindow(_window));
}

bool DisplayDriverSdl::SetSwapInterval(int interval) { return _context && SDL_GL_SetSwapInterval(interval) == 0; }

void* DisplayDriverSdl::GlProcAddress(const char* name) const { return _context ? SDL_GL_GetProcAddress(name) : nullptr; }

Vector2Int DisplayDriverSdl::DrawableSize() const {
    // Without a window the size stays 1x1, so callers never divide by zero.
    int w = 1, h = 1;
    if (_window) SDL_GL_GetDrawableSize(AsWindow(_window), &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

} // namespace engine
