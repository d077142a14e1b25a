/*
 * Registers the class-wide progress counters with the save store and fills them from the older
 * key-value store on migration. The base class migrates first, then the counters are taken over
 * one by one, most of them only if their old key exists. Level results are assigned in any case,
 * and the completed-location count is derived rather than read. The fields are static, so
 * migrating through one instance changes the values the whole game reads.
 */
#include "levels/CommonStatisticsManagerData.h"

#include "platform/storage/LegacyStore.h"
#include "save/ChangeableValueSave.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// The quoted name ties a stored value to its field, so renaming one cuts the field off from values
// saved under the old name. A new counter needs its own line here to be kept.
QV_SAVE_DATA(CommonStatisticsManagerData, QuorvalenSaveData)
    .Static("LevelsProgress", &CommonStatisticsManagerData::LevelsProgress)
    .Static("CompletedLevelsCount", &CommonStatisticsManagerData::CompletedLevelsCount)
    .Static("CompletedBonusLevelsCount", &CommonStatisticsManagerData::CompletedBonusLevelsCount)
    .Static("StartedLevelsCount", &CommonStatisticsManagerData::StartedLevelsCount)
    .Static("IsFirstLocationStarted", &CommonStatisticsManagerData::IsFirstLocationStarted)
    .Static("BattlesCount", &CommonStatisticsManagerData::BattlesCount)
    .Static("CurrentLocationIndex", &CommonStatisticsManagerData::CurrentLocationIndex)
    .Static("CompletedLocationCount", &CommonStatisticsManagerData::CompletedLocationCount)
    .Static("CurrentLocationLevelIndex", &CommonStatisticsManagerData::CurrentLocationLevelIndex)
    .Static("OpenedGettingSkinsScreenCount", &CommonStatisticsManagerData::OpenedGettingSkinsScreenCount)
    .Static("LastAdType", &CommonStatisticsManagerData::LastAdType)
    .Static("LastAdPlacement", &CommonStatisticsManagerData::LastAdPlacement)
    .Static("LastLevelAnalyticsInfo", &CommonStatisticsManagerData::LastLevelAnalyticsInfo)
    .Static("PlayerName", &CommonStatisticsManagerData::PlayerName);

// Migration runs on a launch that finds no save, when every field still holds its default: a
// key the old version never wrote leaves that default in place.
void CommonStatisticsManagerData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    using engine::LegacyStore;
    // The loads below pass 0 or an empty text as fallback. Testing the key first keeps that
    // fallback from replacing a field's own default.
    auto has = [](const char* key) { return LegacyStore::KeyExists(key); };
    // Empty rather than absent: the statistics treat both alike, and an absent map would be
    // written as null, which does not read back.
    LevelsProgress = LegacyStore::LoadMap<CommonLevelSaveInfo>("common_levels_progress", {});
    if (has("completed_levels_count")) CompletedLevelsCount.SetValue(LegacyStore::LoadInt("completed_levels_count", 0));
    if (has("completed_bonus_levels_count"))
        CompletedBonusLevelsCount = LegacyStore::LoadInt("completed_bonus_levels_count", 0);
    if (has("started_levels_count")) StartedLevelsCount = LegacyStore::LoadInt("started_levels_count", 0);
    if (has("battles_count")) BattlesCount.SetValue(LegacyStore::LoadInt("battles_count", 0));
    if (has("current_location_index")) CurrentLocationIndex = LegacyStore::LoadInt("current_location_index", 0);
    // Must follow the line that loads the index. An index of 3 means locations 0, 1 and 2 are
    // behind the player, so the count is 3 as well.
    CompletedLocationCount = CurrentLocationIndex;
    if (has("current_location_level_index"))
        CurrentLocationLevelIndex = LegacyStore::LoadInt("current_location_level_index", 0);
    if (has("opened_getting_skins_screen_count"))
        OpenedGettingSkinsScreenCount = LegacyStore::LoadInt("opened_getting_skins_screen_count", 0);
    // The stored number becomes the enum value unchanged, so the numbering of AdType has to stay
    // stable.
    if (has("last_ad_type")) LastAdType = static_cast<AdType>(LegacyStore::LoadInt("last_ad_type", 0));
    if (has("last_ad_placement")) LastAdPlacement = LegacyStore::LoadString("last_ad_placement", "");
    // This key mixes capitals into its name, unlike its neighbours; keep the spelling, as it is
    // the name looked up.
    if (has("current_Level_Analytics_Info"))
        LastLevelAnalyticsInfo = LegacyStore::Load<CurrentLevelAnalyticsInfo>("current_Level_Analytics_Info", {}, {});
    if (has("player_name")) PlayerName.SetValue(LegacyStore::LoadString("player_name", ""));
}

} // namespace qv
