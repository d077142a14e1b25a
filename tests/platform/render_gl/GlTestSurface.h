#pragma once
// A hidden SDL window with an OpenGL 3.3 core context, for the driver's pixel tests; the
// game's own window comes from the display server.

#include <SDL.h>

#include <memory>

#include "platform/render/gl/GlSurface.h"

namespace qvtest {

class GlTestSurface : public engine::GlSurface {
public:
    // nullptr when no context can be made (the failure is printed).
    static std::shared_ptr<GlTestSurface> Create(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        auto surface = std::make_shared<GlTestSurface>();
        surface->_window = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!surface->_window) return nullptr;
        surface->_context = SDL_GL_CreateContext(surface->_window);
        if (!surface->_context) return nullptr;
        return surface;
    }
    ~GlTestSurface() override {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(_window, _context) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(_window); }
    engine::Vector2Int DrawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return {w, h};
    }
    bool SetSwapInterval(int interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

} // namespace qvtest
