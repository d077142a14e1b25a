#pragma once
// One of the game's screens, created and shown through the screens manager by its class
// name; what it shows joins it with the game's screens.

#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace qv {

class GameScreeenShowInfo : public ScreenBaseShowInfo {
public:
    bool IsFirstShow = false;
};

class GameScreen : public ScreenBase {};

} // namespace qv
