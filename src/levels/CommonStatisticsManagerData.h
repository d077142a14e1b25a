#pragma once
// The player's statistics kept across launches. Only what the framework reads so far: the
// analytics record of the last level built.

#include "levels/CurrentLevelAnalyticsInfo.h"

namespace qv {

class CommonStatisticsManagerData {
public:
    static inline CurrentLevelAnalyticsInfo LastLevelAnalyticsInfo{};
};

} // namespace qv
