#pragma once
// The screen the game draws on: size in pixels, density, the safe area that notches and
// rounded corners leave, and orientation. It reads and writes the display server's screen
// (the window's real size, or the headless size from --screen WxH).

#include <string>

#include "platform/display/ScreenData.h"
#include "platform/engine/basics/Math.h"

namespace engine {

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
    static bool ParseResolution(const std::string& text, int& width, int& height);
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea() { Data().hasSafeArea = false; }
    static ScreenOrientation orientation() { return Data().orientation; }
    // Portrait orientations make the screen taller than wide, landscape ones wider than tall.
    static void SetOrientation(ScreenOrientation orientation);
    static bool fullScreen() { return Data().fullScreen; }
};

} // namespace engine
