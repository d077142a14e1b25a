#pragma once
// What the game knows of its screen: size in pixels, density, the safe area that notches and
// rounded corners leave, orientation. The display server keeps the one copy.

#include "platform/engine/basics/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

struct ScreenData {
    int width = 1080;
    int height = 1920;
    float dpi = 420.f;
    bool hasSafeArea = false; // otherwise the safe area is the whole screen
    Rect safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool fullScreen = true;
    bool sleepTimeoutNever = false;
};

} // namespace engine
