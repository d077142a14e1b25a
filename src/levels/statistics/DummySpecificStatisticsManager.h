/*
 * Fits a record without fields into the generic statistics base, so the level names in the map are
 * all the information kept.
 */
#pragma once
// The game's specific statistics: an empty record per level whose result was recorded.

#include "levels/statistics/SpecificStatisticsManager.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

struct DummyLevelSaveInfo {
    bool operator==(const DummyLevelSaveInfo&) const = default;
};

template <> struct SaveJsonTraits<DummyLevelSaveInfo> {
    // Writes an empty object rather than nothing, because Convert accepts a value only if it is an
    // object.
    static void Write(SaveJsonWriter& writer, const DummyLevelSaveInfo&) {
        writer.BeginObject();
        writer.EndObject();
    }
    static bool Convert(const SaveValue& value, DummyLevelSaveInfo&) { return value.IsObject(); }
};

class DummySpecificStatisticsSaveData : public SpecificStatisticsSaveData<DummyLevelSaveInfo> {
public:
    static constexpr const char* LegacyKey = "spec_levels_progress";
    static constexpr const char* LegacyFile = "SpecLevelProgress.json";
    void SaveMigrate() override;
};

class DummySpecificStatisticsManager
    : public SpecificStatisticsManager<DummySpecificStatisticsManager, DummyLevelSaveInfo> {
protected:
    SpecificStatisticsSaveData<DummyLevelSaveInfo>* SaveDataImplementation() override;
    // Ignores the result it is given, so a lost level leaves the same record as a won one.
    DummyLevelSaveInfo ConvertLevelProgressForSaveImpl(const std::string&, const CommonLevelSaveInfo&) override {
        return {};
    }
};

} // namespace qv
