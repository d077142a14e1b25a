/*
 * Ranks, prints and serialises the stored result of a level. StatisticsManager replaces a saved
 * result only when CompareTo returns 1, so a tie keeps the older record.
 */
#include "levels/statistics/CommonLevelSaveInfo.h"

#include <cmath>

#include "core/math/ChangeableValue.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

const CommonLevelSaveInfo CommonLevelSaveInfo::Empty{0, false, 0};
const CommonLevelSaveInfo CommonLevelSaveInfo::CompletedDefault{1, true, 0};

int CommonLevelSaveInfo::CompareTo(const CommonLevelSaveInfo& other) const {
    if (IsCompleted != other.IsCompleted) return IsCompleted ? 1 : -1;
    if (std::fabs(Progress - other.Progress) <= 0.001f) return 0;
    return Progress > other.Progress ? 1 : -1;
}

std::string CommonLevelSaveInfo::ToString() const {
    return "Progress:" + detail::ValueText(Progress) + " IsCompleted:" + (IsCompleted ? "True" : "False") +
           " Time:" + detail::ValueText(Time);
}

QV_REFLECT_RECORD(CommonLevelSaveInfo)
    .Field("Progress", &CommonLevelSaveInfo::Progress)
    .Field("IsCompleted", &CommonLevelSaveInfo::IsCompleted)
    .Field("Time", &CommonLevelSaveInfo::Time);

void SaveJsonTraits<CommonLevelSaveInfo>::Write(SaveJsonWriter& w, const CommonLevelSaveInfo& v) {
    w.BeginObject();
    w.Write("Progress", v.Progress);
    w.Write("IsCompleted", v.IsCompleted);
    w.Write("Time", v.Time);
    w.EndObject();
}

// All three members must convert before out is written, so a failed read never leaves it half
// filled.
bool SaveJsonTraits<CommonLevelSaveInfo>::Convert(const SaveValue& value, CommonLevelSaveInfo& out) {
    if (!value.IsObject()) return false;
    CommonLevelSaveInfo fresh;
    if (!TryConvertMember(value, "Progress", fresh.Progress) || !TryConvertMember(value, "IsCompleted", fresh.IsCompleted) ||
        !TryConvertMember(value, "Time", fresh.Time))
        return false;
    out = fresh;
    return true;
}

} // namespace qv
