#pragma once
// When the player last left the game, by the day clock. Saved on every pause.

#include "platform/engine/basics/DateTime.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class GameExitManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyExitTimeKey = "exit_time";

    static engine::DateTime ExitTime;

    void Create() override;
    void SaveMigrate() override;
};

} // namespace qv
