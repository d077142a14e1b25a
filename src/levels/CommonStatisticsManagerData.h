#pragma once
// The player's statistics kept across launches. Only what the framework reads so far: the
// analytics record of the last level built and the player's name.

#include <string>

#include "core/math/ChangeableValue.h"
#include "levels/CurrentLevelAnalyticsInfo.h"

namespace qv {

class CommonStatisticsManagerData {
public:
    static inline CurrentLevelAnalyticsInfo LastLevelAnalyticsInfo{};
    static inline ChangeableValueObject<std::string> PlayerName{};
};

} // namespace qv
