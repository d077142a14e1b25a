#pragma once
// What the display server needs of a window system: open the window (and, for drawing, an
// OpenGL 3.3 core context), report its size and density, and hand over the window and
// application events (close, focus, minimise, resize) once a frame. The headless driver
// keeps the size it is given and reports what tests or the autoplayer tell it to.

#include <string>

#include "platform/engine/basics/Math.h"

namespace engine {

class DisplayServer;

// What the window is asked to be. The size is the screen the game is laid out for; a real
// window that cannot be that big on the desktop keeps its aspect and reports its real size.
struct DisplayRequest {
    int width = 1080;
    int height = 1920;
    float dpi = 420.f; // what a headless screen reports; a real window reports its monitor's
    std::string title = "Quorvalen";
    bool resizable = true;
};

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;
    virtual const char* Name() const = 0;
    // Opens the window for the server's request; false with `error` saying why.
    virtual bool Init(DisplayServer& server, std::string& error) = 0;
    // Closes the window and lets go of the window system. Safe to call twice.
    virtual void Finish() = 0;
    // Reads pending window and application events and reports them to the server
    // (ReportResize, ReportFocus, ReportMinimized, ReportClose).
    virtual void Poll(DisplayServer& server) = 0;

    // Drawing. A driver without a GL context answers false / does nothing.
    virtual bool HasGlContext() const { return false; }
    virtual bool MakeCurrent() { return false; }
    virtual void SwapBuffers() {}
    // 1 waits for the vertical blank, 0 does not; false when the driver cannot change it.
    virtual bool SetSwapInterval(int interval) { return false; }
    // Looks up an OpenGL entry point (for the GL loader); null without a context.
    virtual void* GlProcAddress(const char* name) const { return nullptr; }
    // Pixels of the back buffer (differs from the window size on high-density desktops).
    virtual Vector2Int DrawableSize() const = 0;
    // The platform's window handle (an SDL_Window* for the SDL driver), or null.
    virtual void* NativeWindow() const { return nullptr; }
};

} // namespace engine
