#pragma once
// The reward values of a finished level.

#include "platform/assets/Asset.h"

namespace qv {

class GameSettings : public engine::ScriptableObject {
public:
    int MainCurrencyPerFinishedCharacter = 0;
    int WinRewardMultiplier = 1;
};

} // namespace qv
