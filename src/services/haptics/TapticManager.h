#pragma once
// The haptics service: plays single impacts of a named strength, impact loops, timed patterns,
// custom one-shots and the platform's plain vibration through the vibrator, while the saved
// haptics switch is on and the device can play them.

#include <map>
#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/tasks/Routine.h"
#include "services/haptics/ComplexTapticInfo.h"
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
    // Plays the pattern from its start on the delay manager: an element once its time has run,
    // at most one a frame, in list order. Empty when haptics cannot play (or without a pattern).
    engine::RoutineHandle Play(std::shared_ptr<ComplexTapticInfo> info);
    void Play(const ComplexTapticElement& element);
    // The platform's plain vibration.
    void Vibrate();
    // Ends a pattern early.
    void StopTaptic(const engine::RoutineHandle& handle);
    // Flips the saved switch; it is written with the other save data at the next save.
    void SwitchTapticAvailability();
    bool CanPlayTaptic() const;

    const TapticInvokerBase* Invoker() const { return _currentInvoker.get(); }

private:
    void ImpactLoop(LoopImpactInfo info);
    static engine::Routine ComplexPlayRoutine(std::shared_ptr<ComplexTapticInfo> info);

    std::map<ImpactFeedback, engine::RoutineHandle> _loopImpacts;
    std::shared_ptr<TapticConfig> _config;
    std::unique_ptr<TapticInvokerBase> _currentInvoker;
};

} // namespace qv
