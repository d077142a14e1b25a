/*
 * Holds the debug clock state in static fields and registers both by name with the save data.
 */
#include "services/CommonDateSaveData.h"

#include "save/SaveDataBuilder.h"

namespace qv {

bool CommonDateSaveData::IsDebug = false;
engine::TimeSpan CommonDateSaveData::DebugOffset{};

QV_SAVE_DATA(CommonDateSaveData, QuorvalenSaveData)
    .Static("IsDebug", &CommonDateSaveData::IsDebug)
    .Static("DebugOffset", &CommonDateSaveData::DebugOffset);

} // namespace qv
