/*
 * Keeps the number of fevers left in a dictionary under each settings' SaveKey.
 * InitializeActivationCount reads the count or stores the maximum on first use, and
 * TrySaveActivationCount replaces it; both then ask for a save. Settings without a key skip the
 * dictionary, so their count starts from the maximum each time.
 */
#include "economy/fever/FeverModeSettings.h"

#include "economy/fever/FeverModeSettingsSaveData.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// The dictionary is static, so settings with the same SaveKey share one count.
SafeDictionary<std::string, int> FeverModeSettingsSaveData::ActivationCount;

QV_SAVE_DATA(FeverModeSettingsSaveData, QuorvalenSaveData)
    .Static("ActivationCount", &FeverModeSettingsSaveData::ActivationCount);

namespace {
// Written at once: a fever used up must stay used up if the game is killed before its next pause.
void Persist() {
    // With no save instance the count changes in memory only.
    if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<FeverModeSettingsSaveData>();
}
} // namespace

int FeverModeSettings::InitializeActivationCount() const {
    if (!IsCorrectActivationKey()) return MaxActivationCount;
    auto& counts = FeverModeSettingsSaveData::ActivationCount;
    // A stored count wins over the asset: with 1 left of 3, raising the maximum to 5 still gives
    // 1. A stored 0 is returned too, so a used-up gauge stays empty.
    if (auto it = counts.find(SaveKey); it != counts.end()) return it->second;
    counts[SaveKey] = MaxActivationCount;
    Persist();
    return MaxActivationCount;
}

void FeverModeSettings::TrySaveActivationCount(int count) const {
    if (!IsCorrectActivationKey()) return;
    FeverModeSettingsSaveData::ActivationCount[SaveKey] = count;
    Persist();
}

// A gauge already initialized keeps its own count until its next Initialize.
void FeverModeSettings::ResetActivationCount() const { TrySaveActivationCount(MaxActivationCount); }

QV_REFLECT_TYPE(FeverModeSettings, engine::ScriptableObject)
    .Field("IsAutoActive", &FeverModeSettings::IsAutoActive)
    .Field("MaxActivationCount", &FeverModeSettings::MaxActivationCount)
    .Field("MaxValue", &FeverModeSettings::MaxValue)
    .Field("DefaultAddValue", &FeverModeSettings::DefaultAddValue)
    .Field("ValueDecreasePerSecond", &FeverModeSettings::ValueDecreasePerSecond)
    .Field("CanDecreaseOnMax", &FeverModeSettings::CanDecreaseOnMax)
    .Field("FeverDuration", &FeverModeSettings::FeverDuration)
    .Field("DurationUpdateType", &FeverModeSettings::DurationUpdateType)
    .Field("ReadyActivateImpact", &FeverModeSettings::ReadyActivateImpact)
    .Field("ActivateImpact", &FeverModeSettings::ActivateImpact)
    .Field("FinishImpact", &FeverModeSettings::FinishImpact)
    .Field("SaveKey", &FeverModeSettings::SaveKey);

} // namespace qv
