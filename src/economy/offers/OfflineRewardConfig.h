#pragma once
// The offline reward's configuration: the reward paid, the minutes away that count (below Min
// nothing, above Max counted as Max), factors on the reward and on a video collect, whether
// the popup is offered when the manager starts and after what delay, and a test override of
// the minutes away. Looked up with an empty key.

#include <memory>

#include "core/math/ranges/MinMaxInt.h"
#include "platform/assets/Asset.h"

namespace qv {

class MainCurrencyRewardSO;

class OfflineRewardConfig : public engine::ScriptableObject {
public:
    std::shared_ptr<MainCurrencyRewardSO> OfflineReward;
    MinMaxInt OfflineMinutesRange;
    double IncomeMultiplier = 1;
    bool ShouldShowPopupOnStart = false;
    float RewardPopupShowDelay = 1;
    double RewardPopupMultiplier = 2;
    int TestMinutes = -1;
    // The value of a minute away when no passive-income card gives one.
    double CustomRewardPerMinute = 0;
};

} // namespace qv
