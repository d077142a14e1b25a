#include "levels/CurrentLevelAnalyticsInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(CurrentLevelAnalyticsInfo)
    .Field("LevelNumber", &CurrentLevelAnalyticsInfo::LevelNumber)
    .Field("LevelName", &CurrentLevelAnalyticsInfo::LevelName)
    .Field("LevelCount", &CurrentLevelAnalyticsInfo::LevelCount)
    .Field("LevelDiff", &CurrentLevelAnalyticsInfo::LevelDiff)
    .Field("LevelLoop", &CurrentLevelAnalyticsInfo::LevelLoop)
    .Field("LevelRandom", &CurrentLevelAnalyticsInfo::LevelRandom)
    .Field("LevelType", &CurrentLevelAnalyticsInfo::LevelType)
    .Field("LevelGameMode", &CurrentLevelAnalyticsInfo::LevelGameMode)
    .Field("Progress", &CurrentLevelAnalyticsInfo::Progress)
    .Field("IsWin", &CurrentLevelAnalyticsInfo::IsWin)
    .Field("PlayTime", &CurrentLevelAnalyticsInfo::PlayTime)
    .Field("Result", &CurrentLevelAnalyticsInfo::Result);

} // namespace qv
