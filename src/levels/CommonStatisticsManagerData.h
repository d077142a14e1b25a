#pragma once
// The player's progress counters, kept across launches. Every field is class-wide, so any part
// of the game reads and writes them directly; the save store writes them all into one file.

#include <map>
#include <optional>
#include <string>

#include "core/math/ChangeableValue.h"
#include "core/math/MathUtils.h"
#include "levels/CurrentLevelAnalyticsInfo.h"
#include "levels/statistics/CommonLevelSaveInfo.h"
#include "save/QuorvalenSaveData.h"
#include "services/ads/AdType.h"

namespace qv {

class CommonStatisticsManagerData : public QuorvalenSaveData {
public:
    // Best result per level name; written only through StatisticsManager::SaveLevelProgress.
    static inline std::optional<std::map<std::string, CommonLevelSaveInfo>> LevelsProgress{};
    static inline ChangeableValue<int> CompletedLevelsCount{};
    static inline int CompletedBonusLevelsCount = 0;
    static inline int StartedLevelsCount = 0;
    static inline bool IsFirstLocationStarted = false;
    static inline ChangeableValue<int> BattlesCount{};
    static inline int CurrentLocationIndex = 0;
    static inline int CompletedLocationCount = 0;
    static inline int CurrentLocationLevelIndex = 0;
    static inline int OpenedGettingSkinsScreenCount = 0;
    static inline AdType LastAdType = AdType::None;
    static inline std::string LastAdPlacement{};
    static inline CurrentLevelAnalyticsInfo LastLevelAnalyticsInfo{};
    static inline ChangeableValueObject<std::string> PlayerName{};

    static int FullCompletedLevelsCount() {
        return MathUtils::SaturatingAdd(CompletedLevelsCount.Value(), CompletedBonusLevelsCount);
    }

    void SaveMigrate() override;
};

} // namespace qv
