#pragma once
// The screen size as the engine reports it now; every read asks again, so a rotation or a
// resolution change is seen at once.

#include "platform/engine/basics/Math.h"

namespace qv {

class ScreenUtils {
public:
    static engine::Vector2Int ScreenSize();
    static engine::Vector2 ScreenSizeFloat();
    // The longer side over the shorter, whatever the orientation (1 for a degenerate screen).
    static float AspectRatio();
    // While the game runs, the size of the screens manager's root canvas rectangle; otherwise
    // (or without that canvas) the screen size.
    static engine::Vector2 CanvasSize();
};

} // namespace qv
