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
    virtual engine::Task<void> CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request);
    // Disposes of the current level and destroys it.
    virtual void DestroyCurrentLevel();
    virtual void StartLevel();
    virtual void RestartLevel();

    // Makes the level current and listens to its finish.
    void SetCurrentLevel(CommonLevel* level);
    void SetCurrentLevelAnalytics(const CurrentLevelAnalyticsInfo& info) { _currentLevelAnalytics = info; }

protected:
    virtual void CurrentLevelOnOnLevelFinished(const CommonLevelFinishInfo& info) {}

private:
    engine::Ref<CommonLevel> _currentLevel;
    engine::SubscriptionToken _finishToken = 0;
    CurrentLevelAnalyticsInfo _currentLevelAnalytics;
};

} // namespace qv
