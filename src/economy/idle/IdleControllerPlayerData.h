#pragma once
// The idle cards' saved state: each card type's level and when the passive income was last
// collected (or started), in the day clock's local time.

#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "platform/engine/basics/DateTime.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class IdleControllerPlayerData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyFile = "IdleData.json";
    static constexpr const char* LegacyIncomeTimeKey = "last_receive_income_time";
    static constexpr const char* LegacyLevelKeyPrefix = "idle_level_";

    static engine::DateTime LastReceivePassiveIncomeTime;
    static SafeDictionary<std::string, int> Levels;
};

} // namespace qv
