/*
 * Reads and changes the display server's screen data. Size changes go through the server's own
 * SetResolution, while orientation, the full-screen flag and the safe area are written directly to
 * the shared data.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cstdio>

#include "platform/display/DisplayServer.h"

namespace engine {

ScreenData& Screen::Data() { return DisplayServer::Get().screen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    DisplayServer& display = DisplayServer::Get();
    display.screen.fullScreen = fullScreen;
    // Through the server, so canvases hear of the change.
    display.SetResolution(width, height);
}

bool Screen::ParseResolution(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1280x720" converts two values and passes, "1280x720p"
    // converts three and fails.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

bool Screen::SetResolutionFromText(const std::string& text) {
    int w = 0, h = 0;
    if (!ParseResolution(text, w, h)) return false;
    SetResolution(w, h, Data().fullScreen);
    return true;
}

Rect Screen::safeArea() {
    const ScreenData& d = Data();
    // Without a set area the whole screen is returned, computed on each call so it follows size
    // changes.
    if (!d.hasSafeArea) return {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
    return d.safeArea;
}

void Screen::SetSafeArea(const Rect& area) {
    ScreenData& d = Data();
    d.safeArea = area;
    d.hasSafeArea = true;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    ScreenData& d = Data();
    d.orientation = orientation;
    const bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const bool landscape = orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    // Swaps the sides only when they contradict the orientation: 1920x1080 set to portrait becomes
    // 1080x1920, and a square screen stays unchanged.
    if ((portrait && d.width > d.height) || (landscape && d.height > d.width)) DisplayServer::Get().SetResolution(d.height, d.width);
}

} // namespace engine
