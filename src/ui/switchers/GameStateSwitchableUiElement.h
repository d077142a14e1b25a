#pragma once
// A part of a screen that is active only in some game states.

#include "core/state/GameState.h"
#include "ui/switchers/StateSwitchableUiElement.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class GameStateSwitchableUiElement : public StateSwitchableUiElement<GameState> {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
