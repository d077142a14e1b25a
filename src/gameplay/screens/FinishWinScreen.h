#pragma once
// One of the game's screens, created and shown through the screens manager by its class
// name; what it shows joins it with the game's screens.

#include <memory>

#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace qv {

class ISkinReward;

class FinishWinScreenInfo : public ScreenBaseShowInfo {
public:
    // The progress skin the win fills; may be empty.
    std::shared_ptr<ISkinReward> Reward;
};

class FinishWinScreen : public ScreenBase {};

} // namespace qv
