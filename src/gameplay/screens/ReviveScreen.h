#pragma once
// One of the game's screens, created and shown through the screens manager by its class
// name; what it shows joins it with the game's screens.

#include <functional>

#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace qv {

// Answered with true when the player revived, false otherwise.
class ReviveScreenShowInfo : public ScreenBaseShowInfo {
public:
    std::function<void(bool)> Callback;
};

class ReviveScreen : public ScreenBase {};

} // namespace qv
