/*
 * Derives screen measures from the engine's width and height. The aspect ratio is computed from
 * the float size, which also stands in when no canvas can be measured.
 */
#include "core/scene/ScreenUtils.h"

#include <algorithm>

#include "platform/engine/runtime/Application.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

engine::Vector2Int ScreenUtils::ScreenSize() { return {engine::Screen::width(), engine::Screen::height()}; }

engine::Vector2 ScreenUtils::ScreenSizeFloat() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

float ScreenUtils::AspectRatio() {
    const engine::Vector2 size = ScreenSizeFloat();
    const float shorter = std::min(size.x, size.y);
    // The engine keeps the screen at least 1 x 1; guard anyway so no caller divides by zero.
    if (!(shorter > 0)) return 1.0f;
    // 1080 x 1920 and 1920 x 1080 both give about 1.78.
    return std::max(size.x, size.y) / shorter;
}

engine::Vector2 ScreenUtils::CanvasSize() {
    // HasInstance is asked before Instance, so a query made while there is no manager falls
    // through to the screen size.
    if (engine::Application::isPlaying() && ScreensManager::HasInstance())
        if (ScreensManager* manager = ScreensManager::Instance())
            if (engine::RectTransform* canvas = manager->MainCanvasRect()) {
                const engine::Rect r = canvas->rect();
                return {r.width, r.height};
            }
    return ScreenSizeFloat();
}

} // namespace qv
