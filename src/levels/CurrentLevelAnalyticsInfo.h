#pragma once
// The analytics fields of the current level, as the level events report them.

#include <string>

#include "save/format/SaveJsonTraits.h"

namespace qv {

struct CurrentLevelAnalyticsInfo {
    int LevelNumber = 0;
    std::string LevelName;
    int LevelCount = 0;
    std::string LevelDiff;
    int LevelLoop = 0;
    bool LevelRandom = false;
    std::string LevelType;
    std::string LevelGameMode;
    float Progress = 0;
    bool IsWin = false;
    int PlayTime = 0;
    std::string Result;
};

template <> struct SaveJsonTraits<CurrentLevelAnalyticsInfo> {
    static void Write(SaveJsonWriter& writer, const CurrentLevelAnalyticsInfo& value);
    static bool Convert(const SaveValue& value, CurrentLevelAnalyticsInfo& out);
};

} // namespace qv
