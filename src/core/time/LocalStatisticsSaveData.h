#pragma once
// Two small values of the game itself: whether blood effects are shown, and the wins counted by
// the win screen's reward button.

#include <cstdint>

#include "save/QuorvalenSaveData.h"

namespace qv {

class LocalStatisticsSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyBloodKey = "blood_enabled";
    static constexpr const char* LegacyRewardButtonKey = "reward_button_level_number";

    static bool BloodEnabled;
    static std::int32_t RewardButtonLevelNumber;

    void SaveMigrate() override;
};

} // namespace qv
