#pragma once
// The stored result of one level: how far it got, whether it was won, and its play time.

#include <string>

#include "save/format/SaveJsonTraits.h"

namespace qv {

struct CommonLevelSaveInfo {
    float Progress = 0;
    bool IsCompleted = false;
    float Time = 0;

    static const CommonLevelSaveInfo Empty;
    static const CommonLevelSaveInfo CompletedDefault;

    // A won result beats an unfinished one; otherwise the larger progress wins, progress within
    // 0.001 counting as equal. Time never decides.
    int CompareTo(const CommonLevelSaveInfo& other) const;
    bool operator==(const CommonLevelSaveInfo& other) const {
        return Progress == other.Progress && IsCompleted == other.IsCompleted && Time == other.Time;
    }
    std::string ToString() const;
};

template <> struct SaveJsonTraits<CommonLevelSaveInfo> {
    static void Write(SaveJsonWriter& writer, const CommonLevelSaveInfo& value);
    static bool Convert(const SaveValue& value, CommonLevelSaveInfo& out);
};

} // namespace qv
