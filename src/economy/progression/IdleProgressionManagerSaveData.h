#pragma once
// The idle progression's saved state: per card type the real level (every level ever gained)
// and the offset a reset added (effective level = real - offset), and the price multiplier
// that resets compound.

#include <map>
#include <optional>

#include "economy/progression/IdleProgressionConfig.h"
#include "save/QuorvalenSaveData.h"
#include "save/format/SaveEnumTable.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

struct ProgressionSaveInfo {
    int LevelOffset = 0;
    int RealLevel = 0;
    int Level() const { return RealLevel - LevelOffset; }
};

template <> struct SaveJsonTraits<ProgressionSaveInfo> {
    static void Write(SaveJsonWriter& writer, const ProgressionSaveInfo& value);
    static bool Convert(const SaveValue& value, ProgressionSaveInfo& out);
};

// Saved dictionaries are keyed by the type's name.
template <> struct SaveEnumNames<IdleProgressionType> {
    static const SaveEnumTable& Table();
};

class IdleProgressionManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyMultiplierKey = "idle_progression_multiplier";
    static constexpr const char* LegacyInfosKey = "idle_progression";

    static std::optional<std::map<IdleProgressionType, ProgressionSaveInfo>> ProgressionInfos;
    static float PriceMultiplier;

    void SaveMigrate() override;
};

} // namespace qv
