/*
 * Keeps a map from level name to a game-specific record and hides where that map is stored. A
 * subclass supplies the save-data object and the conversion from the common result.
 * InitializeSpecific has to run before anything is saved, since it fetches the object that the
 * other methods work on.
 */
#pragma once
// Base of game-specific statistics: one record of type SI per level name, in a save-data object
// of its own.

#include <map>
#include <optional>
#include <string>

#include "core/singletons/Singleton.h"
#include "levels/statistics/ISpecificStatisticsManager.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

template <typename SI> class SpecificStatisticsSaveData : public QuorvalenSaveData {
public:
    // Starts as an empty map, but can be absent, so users check it before access.
    std::optional<std::map<std::string, SI>> SpecificLevelsProgress = std::map<std::string, SI>{};
};

template <typename T, typename SI>
class SpecificStatisticsManager : public Singleton<T>, public ISpecificStatisticsManager {
public:
    void InitializeSpecific() override {
        _data = SaveDataImplementation();
        if (_data && !_data->SpecificLevelsProgress) _data->SpecificLevelsProgress.emplace();
    }
    void PostInitializeSpecific() override {}
    void SaveLevelProgress(const std::string& levelName, const CommonLevelSaveInfo& progress) override {
        SaveLevelProgress(levelName, ConvertLevelProgressForSaveImpl(levelName, progress));
    }
    // Overwrites without comparing, so the latest result stays even if it is worse than the stored
    // one.
    void SaveLevelProgress(const std::string& levelName, const SI& progress) {
        if (auto* map = Map()) map->insert_or_assign(levelName, progress);
    }
    void ResetLevelsProgress() override {
        if (auto* map = Map()) map->clear();
    }
    // An unknown level gives a default record and is not added to the map.
    SI ProgressForLevel(const std::string& levelName) const {
        if (!_data || !_data->SpecificLevelsProgress) return SI{};
        auto found = _data->SpecificLevelsProgress->find(levelName);
        return found == _data->SpecificLevelsProgress->end() ? SI{} : found->second;
    }

protected:
    virtual SpecificStatisticsSaveData<SI>* SaveDataImplementation() = 0;
    virtual SI ConvertLevelProgressForSaveImpl(const std::string& levelName, const CommonLevelSaveInfo& progress) = 0;

private:
    // Recreates an absent map on demand. Null means there is no save-data object, and then saving
    // and resetting do nothing.
    std::map<std::string, SI>* Map() {
        if (!_data) return nullptr;
        if (!_data->SpecificLevelsProgress) _data->SpecificLevelsProgress.emplace();
        return &*_data->SpecificLevelsProgress;
    }
    // Not owned; null until InitializeSpecific runs, and afterwards too if no save is available.
    SpecificStatisticsSaveData<SI>* _data = nullptr;
};

} // namespace qv
