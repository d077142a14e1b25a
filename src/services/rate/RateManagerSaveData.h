#pragma once
// What the rate-us rules remember: the last show by the day clock, how many shows, and whether
// the player has rated (for good).

#include "platform/engine/basics/DateTime.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class RateManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyLastShowKey = "LastShowedRateDate";
    static constexpr const char* LegacyShowsCountKey = "RateShowsCount";
    static constexpr const char* LegacyRatedKey = "is_game_rated";

    static engine::DateTime LastShowedRateDate;
    static int ShowsCount;
    static bool IsGameRated;

    void SaveMigrate() override;
};

} // namespace qv
