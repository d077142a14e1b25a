#pragma once
// The haptics service: plays single impacts of a named strength through the platform's
// vibrator while the saved haptics switch is on and the device can play them.

#include <map>
#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/tasks/Routine.h"
#include "services/haptics/ImpactFeedback.h"
#include "services/haptics/LoopImpactInfo.h"
#include "services/haptics/TapticConfig.h"
#include "services/haptics/TapticInvokerBase.h"

namespace qv {

class TapticManager : public Singleton<TapticManager> {
public:
    void Initialize() override;

    void Impact(ImpactFeedback feedback);
    void CustomImpact(float amplitude, float frequency);
    // Repeats the impact every info.Delay seconds of game time until stopped (one loop per
    // feedback value; a second start restarts it with one impact at once). Nothing while
    // haptics cannot play; a running loop keeps going, playing only while they can.
    void StartImpactLoop(const LoopImpactInfo& info);
    // Stops the loop of that feedback, whatever its delay.
    void StopImpactLoop(const LoopImpactInfo& info);
    bool IsLoopRunning(ImpactFeedback feedback) const { return _loopImpacts.count(feedback) > 0; }
    // Flips the saved switch; it is written with the other save data at the next save.
    void SwitchTapticAvailability();
    bool CanPlayTaptic() const;

    const TapticInvokerBase* Invoker() const { return _currentInvoker.get(); }

private:
    void ImpactLoop(LoopImpactInfo info);

    std::map<ImpactFeedback, engine::RoutineHandle> _loopImpacts;
    std::shared_ptr<TapticConfig> _config;
    std::unique_ptr<TapticInvokerBase> _currentInvoker;
};

} // namespace qv
