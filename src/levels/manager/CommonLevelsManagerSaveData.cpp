/*
 * Stores the progress record of the running level and reads it back, including from the legacy
 * store. The record lives in a static member, so it is registered with Static and shared by all
 * instances of the save data.
 */
#include "levels/manager/CommonLevelsManagerSaveData.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// Empty matches the member defaults, so a default-constructed record compares equal to it, whereas
// a level that has just started, at 0 and 0, does not.
const LastCommonLevelSavedProgressInfo LastCommonLevelSavedProgressInfo::Empty{-1, -1};
const LastCommonLevelSavedProgressInfo LastCommonLevelSavedProgressInfo::Start{0, 0};

void SaveJsonTraits<LastCommonLevelSavedProgressInfo>::Write(SaveJsonWriter& w, const LastCommonLevelSavedProgressInfo& v) {
    w.BeginObject();
    w.Write("Time", v.Time);
    w.Write("Progress", v.Progress);
    w.EndObject();
}

// Reads into a fresh record and copies it only once both members have converted, so a failure
// leaves out unchanged.
bool SaveJsonTraits<LastCommonLevelSavedProgressInfo>::Convert(const SaveValue& value, LastCommonLevelSavedProgressInfo& out) {
    if (!value.IsObject()) return false;
    LastCommonLevelSavedProgressInfo fresh;
    if (!TryConvertMember(value, "Time", fresh.Time) || !TryConvertMember(value, "Progress", fresh.Progress)) return false;
    out = fresh;
    return true;
}

QV_REFLECT_RECORD(LastCommonLevelSavedProgressInfo)
    .Field("Time", &LastCommonLevelSavedProgressInfo::Time)
    .Field("Progress", &LastCommonLevelSavedProgressInfo::Progress);

QV_SAVE_DATA(CommonLevelsManagerSaveData, QuorvalenSaveData)
    .Static("CurrentLevelProgressInfo", &CommonLevelsManagerSaveData::CurrentLevelProgressInfo);

// The base migration runs first; the legacy result then replaces whatever the static record held.
void CommonLevelsManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    CurrentLevelProgressInfo =
        engine::LegacyStore::Load<LastCommonLevelSavedProgressInfo>(LegacyKey, LastCommonLevelSavedProgressInfo::Empty, {});
}

} // namespace qv
