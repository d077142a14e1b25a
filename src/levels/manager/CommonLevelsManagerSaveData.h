#pragma once
// The play time and progress of a level still running when the game was last paused, so the
// next launch can report it as left.

#include "save/QuorvalenSaveData.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

struct LastCommonLevelSavedProgressInfo {
    int Time = -1;
    float Progress = -1;

    static const LastCommonLevelSavedProgressInfo Empty;
    static const LastCommonLevelSavedProgressInfo Start;
    bool operator==(const LastCommonLevelSavedProgressInfo&) const = default;
};

template <> struct SaveJsonTraits<LastCommonLevelSavedProgressInfo> {
    static void Write(SaveJsonWriter& writer, const LastCommonLevelSavedProgressInfo& value);
    static bool Convert(const SaveValue& value, LastCommonLevelSavedProgressInfo& out);
};

class CommonLevelsManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyKey = "last_started_level_info";
    // Start while a level runs, Empty between levels, the paused values after a pause.
    static inline LastCommonLevelSavedProgressInfo CurrentLevelProgressInfo{-1, -1};

    void SaveMigrate() override;
};

} // namespace qv
