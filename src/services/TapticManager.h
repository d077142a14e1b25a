#pragma once
// The haptics service: plays single impacts of a named strength through the platform's
// vibrator while the saved haptics switch is on and the device can play them.

#include <memory>

#include "core/singletons/Singleton.h"
#include "services/ImpactFeedback.h"
#include "services/TapticConfig.h"
#include "services/TapticInvokerBase.h"

namespace qv {

class TapticManager : public Singleton<TapticManager> {
public:
    void Initialize() override;

    void Impact(ImpactFeedback feedback);
    void CustomImpact(float amplitude, float frequency);
    // Flips the saved switch; it is written with the other save data at the next save.
    void SwitchTapticAvailability();
    bool CanPlayTaptic() const;

    const TapticInvokerBase* Invoker() const { return _currentInvoker.get(); }

private:
    std::shared_ptr<TapticConfig> _config;
    std::unique_ptr<TapticInvokerBase> _currentInvoker;
};

} // namespace qv
