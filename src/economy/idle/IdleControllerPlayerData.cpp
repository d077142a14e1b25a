/*
 * Defines the two static values of the idle cards' save and registers both by name, so every user
 * shares one process-wide copy.
 */
#include "economy/idle/IdleControllerPlayerData.h"

#include "save/SaveDataBuilder.h"

namespace qv {

engine::DateTime IdleControllerPlayerData::LastReceivePassiveIncomeTime{};
SafeDictionary<std::string, int> IdleControllerPlayerData::Levels{};

QV_SAVE_DATA(IdleControllerPlayerData, QuorvalenSaveData)
    .Static("LastReceivePassiveIncomeTime", &IdleControllerPlayerData::LastReceivePassiveIncomeTime)
    .Static("Levels", &IdleControllerPlayerData::Levels);

} // namespace qv
