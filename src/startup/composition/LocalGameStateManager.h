#pragma once
// The game's state manager: entering Menu from Game, Menu, None or Shop shows the menu screen.

#include "core/state/GameStateManager.h"

namespace qv {

class LocalGameStateManager : public GameStateManager {
public:
    void Initialize() override;
};

} // namespace qv
