#pragma once
// The game's level manager: which level exists now and its analytics record. Only what the
// framework reads is here; the game's manager derives from it and builds the levels.

#include <memory>

#include "core/singletons/Singleton.h"
#include "levels/CommonCreateLevelInfo.h"
#include "levels/CommonLevel.h"
#include "levels/CurrentLevelAnalyticsInfo.h"
#include "platform/tasks/Task.h"

namespace qv {

class CommonLevelsManager : public SingletonComponent<CommonLevelsManager> {
public:
    // Empty before the first level and between one level's end and the next one's creation.
    CommonLevel* CurrentLevel() const { return _currentLevel.Get(); }
    template <typename T> T* GetCurrentLevel() const { return dynamic_cast<T*>(CurrentLevel()); }
    const CurrentLevelAnalyticsInfo& CurrentLevelAnalytics() const { return _currentLevelAnalytics; }

    // The common manager builds no levels; the game's manager does.
    virtual engine::Task<void> CreateLevelAsync(std::shared_ptr<CommonCreateLevelInfo> info = nullptr);

    void SetCurrentLevel(CommonLevel* level) { _currentLevel = level; }
    void SetCurrentLevelAnalytics(const CurrentLevelAnalyticsInfo& info) { _currentLevelAnalytics = info; }

private:
    engine::Ref<CommonLevel> _currentLevel;
    CurrentLevelAnalyticsInfo _currentLevelAnalytics;
};

} // namespace qv
