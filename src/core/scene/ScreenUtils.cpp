#include "core/scene/ScreenUtils.h"

#include <algorithm>

#include "platform/render/Screen.h"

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
    return std::max(size.x, size.y) / shorter;
}

} // namespace qv
