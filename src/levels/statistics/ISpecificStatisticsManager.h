#pragma once
// Game-specific statistics kept next to the common per-level results.

#include <string>

#include "levels/statistics/CommonLevelSaveInfo.h"

namespace qv {

class ISpecificStatisticsManager {
public:
    virtual ~ISpecificStatisticsManager() = default;
    virtual void InitializeSpecific() = 0;
    virtual void PostInitializeSpecific() = 0;
    virtual void SaveLevelProgress(const std::string& levelName, const CommonLevelSaveInfo& progress) = 0;
    virtual void ResetLevelsProgress() = 0;
};

} // namespace qv
