#pragma once
// The player's per-level results and the notifications around the counters: conditions hear
// when the battles or completed-levels counters change, name widgets when the name does.

#include <string>

#include "core/singletons/Singleton.h"
#include "core/state/IConditionController.h"
#include "levels/statistics/CommonLevelSaveInfo.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class ISpecificStatisticsManager;

class StatisticsManager : public Singleton<StatisticsManager>, public IConditionController {
public:
    ~StatisticsManager() override;

    engine::Event<> OnPlayerNameChanged;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

    void Initialize() override;

    static int FullCompletedLevelsCount();
    // Keeps the result when it beats the stored one; the specific statistics always hear of it.
    void SaveLevelProgress(const std::string& levelName, const CommonLevelSaveInfo& progress);
    // The stored result with its progress clamped to 0..1, or Empty.
    CommonLevelSaveInfo ProgressForLevel(const std::string& levelName) const;
    bool IsLevelComplete(const std::string& levelName) const { return ProgressForLevel(levelName).IsCompleted; }
    // Forgets the results and the position in the catalogue; the counters stay.
    void ResetLevelsProgress();

    ISpecificStatisticsManager* SpecificInstance() const { return _specificInstance; }

private:
    void InvokeConditionRefresh();
    void OnPlayerNameValueChanged(std::string name);
    void BackFillPassedLevels();
    // A negative or unreachable saved position is damage: logged and back to its default.
    static void RepairImpossibleIndices();

    ISpecificStatisticsManager* _specificInstance = nullptr;
    void UnsubscribeValues();
    engine::SubscriptionToken _battlesToken = 0;
    engine::SubscriptionToken _completedToken = 0;
    engine::SubscriptionToken _nameToken = 0;
};

} // namespace qv
