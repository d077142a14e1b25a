/*
 * Describes the level analytics record to the reflection system and converts it to and from save
 * JSON. Write and Convert use the same twelve member names, so what one stores the other can find.
 * Reading is all or nothing: the members go into a temporary record, which replaces the caller's
 * only after the last one converts.
 */
#include "levels/CurrentLevelAnalyticsInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The field list is repeated in Write and Convert. A field added to only one of the three would be
// missing from the others without a build error.
QV_REFLECT_RECORD(CurrentLevelAnalyticsInfo)
    .Field("LevelNumber", &CurrentLevelAnalyticsInfo::LevelNumber)
    .Field("LevelName", &CurrentLevelAnalyticsInfo::LevelName)
    .Field("LevelCount", &CurrentLevelAnalyticsInfo::LevelCount)
    .Field("LevelDiff", &CurrentLevelAnalyticsInfo::LevelDiff)
    .Field("LevelLoop", &CurrentLevelAnalyticsInfo::LevelLoop)
    .Field("LevelRandom", &CurrentLevelAnalyticsInfo::LevelRandom)
    .Field("LevelType", &CurrentLevelAnalyticsInfo::LevelType)
    .Field("LevelGameMode", &CurrentLevelAnalyticsInfo::LevelGameMode)
    .Field("Progress", &CurrentLevelAnalyticsInfo::Progress)
    .Field("IsWin", &CurrentLevelAnalyticsInfo::IsWin)
    .Field("PlayTime", &CurrentLevelAnalyticsInfo::PlayTime)
    .Field("Result", &CurrentLevelAnalyticsInfo::Result);

void SaveJsonTraits<CurrentLevelAnalyticsInfo>::Write(SaveJsonWriter& w, const CurrentLevelAnalyticsInfo& v) {
    w.BeginObject();
    w.Write("LevelNumber", v.LevelNumber);
    w.Write("LevelName", v.LevelName);
    w.Write("LevelCount", v.LevelCount);
    w.Write("LevelDiff", v.LevelDiff);
    w.Write("LevelLoop", v.LevelLoop);
    w.Write("LevelRandom", v.LevelRandom);
    w.Write("LevelType", v.LevelType);
    w.Write("LevelGameMode", v.LevelGameMode);
    w.Write("Progress", v.Progress);
    w.Write("IsWin", v.IsWin);
    w.Write("PlayTime", v.PlayTime);
    w.Write("Result", v.Result);
    w.EndObject();
}

// Returns false for a value that is not an object or as soon as one member fails to convert; the
// remaining members are then not tried.
bool SaveJsonTraits<CurrentLevelAnalyticsInfo>::Convert(const SaveValue& value, CurrentLevelAnalyticsInfo& out) {
    if (!value.IsObject()) return false;
    // Collecting into a separate record keeps a failure halfway, say at PlayTime after ten good
    // members, from leaving the caller with a mix of old and new fields.
    CurrentLevelAnalyticsInfo fresh;
    if (!TryConvertMember(value, "LevelNumber", fresh.LevelNumber) || !TryConvertMember(value, "LevelName", fresh.LevelName) ||
        !TryConvertMember(value, "LevelCount", fresh.LevelCount) || !TryConvertMember(value, "LevelDiff", fresh.LevelDiff) ||
        !TryConvertMember(value, "LevelLoop", fresh.LevelLoop) || !TryConvertMember(value, "LevelRandom", fresh.LevelRandom) ||
        !TryConvertMember(value, "LevelType", fresh.LevelType) ||
        !TryConvertMember(value, "LevelGameMode", fresh.LevelGameMode) ||
        !TryConvertMember(value, "Progress", fresh.Progress) || !TryConvertMember(value, "IsWin", fresh.IsWin) ||
        !TryConvertMember(value, "PlayTime", fresh.PlayTime) || !TryConvertMember(value, "Result", fresh.Result))
        return false;
    // Reached only with every member converted, so the caller's record changes as a whole.
    out = std::move(fresh);
    return true;
}

} // namespace qv
