#pragma once
// The day clock's debug offset, saved so that a time jump made from the debug panel survives
// restarts.

#include "platform/engine/basics/TimeSpan.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class CommonDateSaveData : public QuorvalenSaveData {
public:
    static bool IsDebug;
    static engine::TimeSpan DebugOffset;
};

} // namespace qv
