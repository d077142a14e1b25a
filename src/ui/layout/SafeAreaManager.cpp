/*
 * Forwards safe-area requests to the engine's screen, holding no state.
 */
#include "ui/layout/SafeAreaManager.h"

#include "platform/render/Screen.h"

namespace qv {

engine::Rect SafeAreaManager::SafeArea() const { return engine::Screen::safeArea(); }

} // namespace qv
