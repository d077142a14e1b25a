#pragma once
// A window through SDL2 with an OpenGL 3.3 core context. The window keeps the aspect of the
// requested screen and shrinks to fit the desktop; the screen reports the drawable size.
// Poll takes only window and application events from SDL's queue (the input driver takes
// the keyboard, mouse and touch events).

#include <cstdint>

#include "platform/display/DisplayDriver.h"

namespace engine {

class DisplayDriverSdl : public DisplayDriver {
public:
    ~DisplayDriverSdl() override;
    const char* Name() const override { return "SDL"; }
    bool Init(DisplayServer& server, std::string& error) override;
    void Finish() override;
    void Poll(DisplayServer& server) override;

    bool HasGlContext() const override { return _context != nullptr; }
    bool MakeCurrent() override;
    void SwapBuffers() override;
    bool SetSwapInterval(int interval) override;
    void* GlProcAddress(const char* name) const override;
    Vector2Int DrawableSize() const override;
    void* NativeWindow() const override { return _window; }

private:
    void Handle(const void* sdlEvent, DisplayServer& server);
    void ReportSize(DisplayServer& server);
    bool _video = false;
    void* _window = nullptr;  // SDL_Window*
    void* _context = nullptr; // SDL_GLContext
    std::uint32_t _windowId = 0;
};

} // namespace engine
