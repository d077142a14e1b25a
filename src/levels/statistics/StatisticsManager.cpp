#include "levels/statistics/StatisticsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/state/GameContainer.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "levels/statistics/ISpecificStatisticsManager.h"
#include "levels/statistics/StatisticsConfig.h"
#include "platform/engine/basics/Log.h"
#include "startup/GameManager.h"

namespace qv {

namespace {
using Stats = CommonStatisticsManagerData;
}

StatisticsManager::~StatisticsManager() { UnsubscribeValues(); }

// The value handlers hold this manager raw: they go before it does, and before a new set is made.
void StatisticsManager::UnsubscribeValues() {
    Stats::BattlesCount.OnVoidValueChangedEvent.Unsubscribe(_battlesToken);
    Stats::CompletedLevelsCount.OnVoidValueChangedEvent.Unsubscribe(_completedToken);
    Stats::PlayerName.OnValueChangedEvent.Unsubscribe(_nameToken);
    _battlesToken = _completedToken = _nameToken = 0;
}

void StatisticsManager::Initialize() {
    Singleton<StatisticsManager>::Initialize();
    std::shared_ptr<StatisticsConfig> config;
    if (GameManager::HasInstance() || engine::GameObject::Find("GameManager"))
        if (GameManager* manager = GameManager::Instance())
            config = std::dynamic_pointer_cast<StatisticsConfig>(
                manager->FindConfig(std::type_index(typeid(StatisticsConfig)), GameManager::EmptyKey));
    _specificInstance = config ? config->GetSpecificStatistics() : nullptr;
    if (!_specificInstance)
        engine::Log::Warning("StatisticsManager: no StatisticsConfig with specific statistics; only the common results are kept");

    UnsubscribeValues();
    _battlesToken = Stats::BattlesCount.OnVoidValueChangedEvent.Subscribe([this] { InvokeConditionRefresh(); });
    _completedToken = Stats::CompletedLevelsCount.OnVoidValueChangedEvent.Subscribe([this] { InvokeConditionRefresh(); });
    _nameToken = Stats::PlayerName.OnValueChangedEvent.Subscribe([this](std::string name) { OnPlayerNameValueChanged(name); });
    OnPlayerNameValueChanged(Stats::PlayerName.Value());

    if (!Stats::LevelsProgress) Stats::LevelsProgress.emplace();
    RepairImpossibleIndices();
    if (_specificInstance) _specificInstance->InitializeSpecific();
    BackFillPassedLevels();
    if (_specificInstance) _specificInstance->PostInitializeSpecific();
}

int StatisticsManager::FullCompletedLevelsCount() { return Stats::FullCompletedLevelsCount(); }

void StatisticsManager::InvokeConditionRefresh() { OnConditionRefresh.Invoke(); }

void StatisticsManager::OnPlayerNameValueChanged(std::string name) {
    if (name.empty()) {
        GameContainer* container = GameContainer::HasInstance() ? GameContainer::Instance() : nullptr;
        TextsSettings* texts = container ? container->GetTextsSettings() : nullptr;
        const std::string fallback = texts ? texts->PlayerDefaultNameTranslate() : std::string();
        if (!fallback.empty()) {
            // The change runs this handler again with the default name.
            Stats::PlayerName.SetValue(fallback);
            return;
        }
    }
    OnPlayerNameChanged.Invoke();
}

// Each location passed takes at least one won level, so no play reaches an index this far; a
// saved one that does is damage (and the catalogue's "index + 1" on it would overflow).
constexpr int MaxPlausibleLocationIndex = 1'000'000;

void StatisticsManager::RepairImpossibleIndices() {
    auto repair = [](const char* field, int& value, int max) {
        if (value >= 0 && value <= max) return;
        engine::Log::Error("StatisticsManager: the saved " + std::string(field) + " " + std::to_string(value) +
                           " is impossible; it goes back to 0 and the other progress is kept");
        value = 0;
    };
    repair("CurrentLocationIndex", Stats::CurrentLocationIndex, MaxPlausibleLocationIndex);
    // More levels than the location has is an older catalogue's save, clamped where it is read.
    repair("CurrentLocationLevelIndex", Stats::CurrentLocationLevelIndex, std::numeric_limits<int>::max());
}

void StatisticsManager::BackFillPassedLevels() {
    if (!Stats::LevelsProgress->empty() || !CommonLevelsManager::HasInstance()) return;
    CommonLevelsManager* manager = CommonLevelsManager::Instance();
    CommonLocationsSettings* catalogue = manager ? manager->CurrentLocationsSettings() : nullptr;
    if (!catalogue) return;
    // The regular locations loop: an index past one round of the catalogue means every location
    // was passed whole at least once, and the loop never runs longer than the catalogue is.
    const int locations =
        static_cast<int>(catalogue->TutorialLocationInfos().size() + catalogue->LocationInfos().size());
    const int current = Stats::CurrentLocationIndex;
    const int last = std::min(current, locations - 1);
    for (int i = 0; i <= last; ++i) {
        CommonLocationInfo* location = catalogue->LocationByIndex(i);
        if (!location) return;
        // A save made with an older catalogue may count more levels than the location has now.
        const int passed = i == current ? std::clamp(Stats::CurrentLocationLevelIndex, 0, location->LevelsCount())
                                        : location->LevelsCount();
        for (int k = 0; k < passed; ++k)
            SaveLevelProgress(location->LevelInfos[static_cast<std::size_t>(k)].Name, CommonLevelSaveInfo::CompletedDefault);
    }
}

CommonLevelSaveInfo StatisticsManager::ProgressForLevel(const std::string& levelName) const {
    if (!Stats::LevelsProgress) return CommonLevelSaveInfo::Empty;
    auto found = Stats::LevelsProgress->find(levelName);
    if (found == Stats::LevelsProgress->end()) return CommonLevelSaveInfo::Empty;
    CommonLevelSaveInfo info = found->second;
    info.Progress = std::clamp(info.Progress, 0.0f, 1.0f);
    return info;
}

void StatisticsManager::SaveLevelProgress(const std::string& levelName, const CommonLevelSaveInfo& progress) {
    if (progress.CompareTo(ProgressForLevel(levelName)) == 1) {
        if (!Stats::LevelsProgress) Stats::LevelsProgress.emplace();
        Stats::LevelsProgress->insert_or_assign(levelName, progress);
    }
    if (_specificInstance) _specificInstance->SaveLevelProgress(levelName, progress);
}

void StatisticsManager::ResetLevelsProgress() {
    if (Stats::LevelsProgress) Stats::LevelsProgress->clear();
    Stats::CurrentLocationIndex = 0;
    Stats::CurrentLocationLevelIndex = 0;
    if (_specificInstance) _specificInstance->ResetLevelsProgress();
}

} // namespace qv
