/*
 * Connects the configured choice of statistics to its manager and save data. The config returns
 * the manager singleton, which in turn takes its storage from the common save.
 */
#include "levels/statistics/StatisticsConfig.h"

#include "levels/statistics/DummySpecificStatisticsManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"

namespace qv {

ISpecificStatisticsManager* DummyStatisticsConfigImpl::SpecificStatistics() const {
    return DummySpecificStatisticsManager::Instance();
}

// Null without a save; the base then drops writes and answers reads with default records.
SpecificStatisticsSaveData<DummyLevelSaveInfo>* DummySpecificStatisticsManager::SaveDataImplementation() {
    QuorvalenSave* save = QuorvalenSave::Instance();
    return save ? save->GetData<DummySpecificStatisticsSaveData>() : nullptr;
}

void DummySpecificStatisticsSaveData::SaveMigrate() {
    SpecificStatisticsSaveData<DummyLevelSaveInfo>::SaveMigrate();
    // Empty rather than absent (an absent map is written as null, which does not read back).
    SpecificLevelsProgress = engine::LegacyStore::LoadMap<DummyLevelSaveInfo>(LegacyKey, {}, LegacyFile);
}

QV_REFLECT_RECORD(StatisticsConfigImpl);
QV_REFLECT_TYPE(DummyStatisticsConfigImpl, StatisticsConfigImpl);
QV_REFLECT_TYPE(StatisticsConfig, engine::ScriptableObject).Field("_impl", &StatisticsConfig::_impl);
QV_REFLECT_RECORD(DummyLevelSaveInfo);
// The map is listed here because the registration names QuorvalenSaveData as the base, passing
// over the template class that declares the field.
QV_SAVE_DATA(DummySpecificStatisticsSaveData, QuorvalenSaveData)
    .Field("SpecificLevelsProgress", &DummySpecificStatisticsSaveData::SpecificLevelsProgress);

} // namespace qv
