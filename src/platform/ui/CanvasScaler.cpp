/*
 * Works out one scale factor from the screen's size and dpi and hands it, with the reference
 * pixels per unit, to the canvas on the same object.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiServer.h"

namespace engine {

void CanvasScaler::Awake() { EnsureRectTransform(this); }

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1.f;
    case ScaleMode::ConstantPhysicalSize: return (dpi > 0 && physicalUnitsPerInch > 0) ? dpi / physicalUnitsPerInch : 1.f;
    case ScaleMode::ScaleWithScreenSize: break;
    }
    // Without this fallback a zero size would reach the divisions and logarithms below as infinity
    // or NaN.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float rx = screen.x / referenceResolution.x;
    const float ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
    const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a reference of 800 by 600 and a 1600 by 600 screen, rx is 2 and ry is 1; a match of 0.5
    // gives a log of 0.5, so a factor of about 1.41.
    const float logScale = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t;
    return std::pow(2.f, logScale);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // Nested and world-space canvases are left with the scale they have.
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    canvas->SetScaleFactor(ComputeScaleFactor(UiServer::ScreenSize(), UiServer::ScreenDpi()));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

} // namespace engine
