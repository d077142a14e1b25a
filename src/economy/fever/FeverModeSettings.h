#pragma once
// The tuning of one fever gauge: its size, how it fills and drains, how long a fever lasts,
// the feedback of its moments, and how many fevers it grants (saved under SaveKey when set, so
// the limit spans launches).

#include <string>

#include "core/content/GameImpactInfo.h"
#include "core/time/TimeUpdateType.h"
#include "platform/assets/Asset.h"

namespace qv {

class FeverModeSettings : public engine::ScriptableObject {
public:
    bool IsAutoActive = false;
    int MaxActivationCount = 0;
    float MaxValue = 0;
    float DefaultAddValue = 0;
    float ValueDecreasePerSecond = 0;
    bool CanDecreaseOnMax = false;
    float FeverDuration = 0;
    TimeUpdateType DurationUpdateType = TimeUpdateType::Default;
    GameImpactInfo ReadyActivateImpact;
    GameImpactInfo ActivateImpact;
    GameImpactInfo FinishImpact;
    std::string SaveKey;

    // The saved count under SaveKey (MaxActivationCount stored when there is none), or
    // MaxActivationCount when nothing is saved.
    int InitializeActivationCount() const;
    void TrySaveActivationCount(int count) const;
    void ResetActivationCount() const;
    bool IsCorrectActivationKey() const { return !SaveKey.empty(); }
};

} // namespace qv
