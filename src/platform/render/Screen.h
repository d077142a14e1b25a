#pragma once
// The screen the game draws on: size in pixels, density, the safe area that notches and
// rounded corners leave, and orientation. The executable sets it from --screen WxH; the
// window driver from the real window.

#include <string>

#include "platform/engine/Math.h"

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

class Screen {
public:
    static ScreenData& Data();
    static int width() { return Data().width; }
    static int height() { return Data().height; }
    static float dpi() { return Data().dpi; }
    static void SetDpi(float dpi) { Data().dpi = dpi; }
    // Sizes below one pixel become one pixel, so no caller ever divides by zero.
    static void SetResolution(int width, int height, bool fullScreen = true);
    // Parses "WxH" (as given on the command line); false and no change on a malformed text.
    static bool SetResolutionFromText(const std::string& text);
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea() { Data().hasSafeArea = false; }
    static ScreenOrientation orientation() { return Data().orientation; }
    // Portrait orientations make the screen taller than wide, landscape ones wider than tall.
    static void SetOrientation(ScreenOrientation orientation);
    static bool fullScreen() { return Data().fullScreen; }
};

} // namespace engine
