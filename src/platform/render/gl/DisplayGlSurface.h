#pragma once
// The game window's OpenGL context as the GL driver's surface: every call goes to the live
// display server's driver, so a surface that outlives its window (or a display without a
// context) answers "no context" instead of touching a closed window.

#include "platform/display/DisplayServer.h"
#include "platform/render/gl/GlSurface.h"

namespace engine {

class DisplayGlSurface : public GlSurface {
public:
    bool MakeCurrent() override {
        DisplayDriver* d = Live();
        return d && d->MakeCurrent();
    }
    void SwapBuffers() override {
        if (DisplayDriver* d = Live()) d->SwapBuffers();
    }
    Vector2Int DrawableSize() const override {
        DisplayDriver* d = Live();
        return d ? d->DrawableSize() : Vector2Int{0, 0};
    }
    bool SetSwapInterval(int interval) override {
        DisplayDriver* d = Live();
        return d && d->SetSwapInterval(interval);
    }

private:
    static DisplayDriver* Live() {
        if (!DisplayServer::Exists()) return nullptr;
        DisplayDriver* d = DisplayServer::Get().Driver();
        return d && d->HasGlContext() ? d : nullptr;
    }
};

} // namespace engine
