#pragma once
// Owns the current level: builds it from a creation request (destroying the old one, applying
// the location's look, loading and instantiating the template, initialising it), starts it,
// listens for its finish, restarts it, advances the level counters and reports the level
// analytics. The game's level manager derives from it and adds the game states around it.

#include <memory>
#include <string>

#include "core/math/ChangeableValue.h"
#include "core/singletons/Singleton.h"
#include "core/state/IConditionController.h"
#include "levels/CommonCreateLevelInfo.h"
#include "levels/CommonLevel.h"
#include "levels/CurrentLevelAnalyticsInfo.h"
#include "platform/engine/basics/Math.h"
#include "platform/tasks/Task.h"

namespace qv {

class AnalyticsManager;
class AnalyticsParameters;
class CommonLocationsSettings;
class CommonLocationInfo;
class CommonLevelInfo;

class CommonLevelsManager : public SingletonComponent<CommonLevelsManager>, public IConditionController {
public:
    engine::Event<CommonLevel*> OnLevelCreated;
    engine::Event<CommonLevel*> OnLevelDisposed;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

    void Initialize() override;
    void OnDestroy() override;

    // Marks the request (the default one when empty) for an asynchronous template load and builds.
    engine::Task<void> CreateLevelAsync(std::shared_ptr<CommonCreateLevelInfo> request = nullptr);
    // A request made while another is still building waits for it, then builds.
    virtual engine::Task<void> CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request);
    virtual void DestroyCurrentLevel();
    virtual void StartLevel();
    // Reports the restart, then builds the level again; nothing to await.
    virtual void RestartLevel();
    void RefreshLevelInfo();
    void SetCameraColor(engine::Color color);
    void InvokeRefreshCondition() { OnConditionRefresh.Invoke(); }

    // Empty before the first level and between one level's end and the next one's creation.
    CommonLevel* CurrentLevel() const { return _currentLevel.Get(); }
    template <typename T> T* GetCurrentLevel() const { return dynamic_cast<T*>(CurrentLevel()); }
    template <typename T> bool TryGetCurrentLevel(T*& level) const {
        level = GetCurrentLevel<T>();
        return level != nullptr;
    }
    template <typename T> static T* SpecificInstance() { return dynamic_cast<T*>(Instance()); }

    CommonLocationsSettings* CurrentLocationsSettings() const { return _currentLocationsSettings.get(); }
    const CurrentLevelAnalyticsInfo& CurrentLevelAnalytics() const { return _currentLevelAnalytics; }
    int CompleteLevelTime() const { return _completeLevelTime; }
    bool IsReplayLevel() const { return _currentCreateLevelInfo && _currentCreateLevelInfo->IsLevelReplay; }
    const engine::Task<CommonLevel*>& LoadLevelTask() const { return _loadLevelTask; }
    // Empty once the catalogue they came from is gone.
    CommonLevelInfo* CurrentLevelInfo() const;
    CommonLocationInfo* CurrentLocationInfo() const;
    ChangeableValue<bool>& IsLevelStarted() { return _isLevelStarted; }
    // True from the start of a build to its end.
    bool IsCreatingLevel() const { return _creation != nullptr; }

    // Tests and tools: make a level current without building it.
    void SetCurrentLevel(CommonLevel* level) { _currentLevel = level; }
    // Tests and tools: make a level current and listen to its finish, as a build does.
    void AdoptLevel(CommonLevel* level);
    void SetCurrentLevelAnalytics(const CurrentLevelAnalyticsInfo& info) { _currentLevelAnalytics = info; }
    // Tests and tools: the catalogue to build from (start-up takes it from the configuration).
    void SetLocationsSettings(std::shared_ptr<CommonLocationsSettings> settings);

protected:
    virtual engine::Task<void> CreateNewLevel(std::shared_ptr<CommonCreateLevelInfo> request);
    virtual void PreInitializeLevel() {}
    virtual void PostInitializeLevel() {}
    virtual void PostLevelCreated();
    virtual void DisposeCurrentLevel();
    virtual void CurrentLevelOnOnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> finishInfo);
    virtual void EditStartEventData(AnalyticsParameters&) {}
    virtual void EditFinishEventData(AnalyticsParameters&) {}
    virtual CurrentLevelAnalyticsInfo EditFinishAnalyticsProgress(CurrentLevelAnalyticsInfo record) { return record; }
    virtual void SaveExitLvlInfo();

    // The finish report: stores the result and sends "level_finish".
    void InvokeFinishEvent(CurrentLevelAnalyticsInfo record);
    // "progress" of the finish event: a share of 0..1 as a whole percentage, halves away from zero.
    static std::string ProgressText(float progress);

    engine::Ref<CommonLevel> _currentLevel;
    CurrentLevelAnalyticsInfo _currentLevelAnalytics;
    std::shared_ptr<CommonCreateLevelInfo> _currentCreateLevelInfo;
    std::shared_ptr<CommonLocationsSettings> _currentLocationsSettings;
    engine::Task<CommonLevel*> _loadLevelTask;
    int _completeLevelTime = 0;
    // Entries of a catalogue, held by its weak handle; an entry of no catalogue the manager knows
    // (a caller's own record) is held as given.
    void SetCurrentInfos(CommonLocationInfo* location, CommonLevelInfo* level);
    CommonLevelInfo* _currentLevelInfo = nullptr;
    CommonLocationInfo* _currentLocationInfo = nullptr;
    std::weak_ptr<CommonLocationsSettings> _currentInfosCatalogue;
    bool _currentInfosFromCatalogue = false;
    ChangeableValue<bool> _isLevelStarted{false};

private:
    engine::Task<void> CreateLevelNow(std::shared_ptr<CommonCreateLevelInfo> request);
    void OnExitSaving();
    void SendLevelEvent(const char* eventName, const CurrentLevelAnalyticsInfo& record, bool isFinish);

    std::shared_ptr<engine::TaskCompletionSource<void>> _creation;
    engine::Task<void> _restartTask;
    engine::SubscriptionToken _exitSavingToken = 0;
};

} // namespace qv
