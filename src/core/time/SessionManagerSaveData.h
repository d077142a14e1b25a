#pragma once
// Seconds of real time spent in the game across launches, up to the last update.

#include "save/QuorvalenSaveData.h"

namespace qv {

class SessionManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyIngameTimeKey = "IngameTimeSeconds";

    static float IngameTime;

    void SaveMigrate() override;
};

} // namespace qv
