#pragma once
// What the OpenGL driver needs of a window: a current OpenGL 3.3 core context, the size of
// its drawable in pixels, buffer swaps and the swap interval. The display server's window
// provides it; tests make one of their own.

#include "platform/engine/basics/Math.h"

namespace engine {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual bool MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    virtual Vector2Int DrawableSize() const = 0;
    // 0 off, 1 every vertical blank, n every n-th; false when the platform refuses.
    virtual bool SetSwapInterval(int interval) { return false; }
};

} // namespace engine
