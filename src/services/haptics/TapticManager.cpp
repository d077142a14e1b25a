#include "services/haptics/TapticManager.h"

#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
#include "core/time/TimeManager.h"
#include "platform/device/Vibrator.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"
#include "services/haptics/AndroidTapticInvoker.h"
#include "services/haptics/TapticManagerSaveData.h"

namespace qv {

QV_REFLECT_ENUM(ImpactFeedback)
    .Value("Light", ImpactFeedback::Light)
    .Value("Medium", ImpactFeedback::Medium)
    .Value("Heavy", ImpactFeedback::Heavy)
    .Value("Selection", ImpactFeedback::Selection)
    .Value("Success", ImpactFeedback::Success)
    .Value("Warning", ImpactFeedback::Warning)
    .Value("Failure", ImpactFeedback::Failure)
    .Value("None", ImpactFeedback::None);

QV_REFLECT_RECORD(LoopImpactInfo)
    .Field("ImpactFeedback", &LoopImpactInfo::ImpactFeedback)
    .Field("Delay", &LoopImpactInfo::Delay);

void TapticManager::Initialize() {
    Singleton<TapticManager>::Initialize();
    // The switch is a saved value: the store must have read it before the first-launch rule looks.
    QuorvalenSave::Instance();
    _currentInvoker = std::make_unique<AndroidTapticInvoker>();
    _config = ConfigLookup::Get<TapticConfig>();
    if (TapticManagerSaveData::IsFirstLaunch) {
        TapticManagerSaveData::IsFirstLaunch = false;
        TapticManagerSaveData::IsEnabled =
            _config ? _config->IsDefaultEnabled : TapticConfig().IsDefaultEnabled;
    }
}

bool TapticManager::CanPlayTaptic() const {
    return TapticManagerSaveData::IsEnabled && _currentInvoker && _currentInvoker->IsSupported();
}

void TapticManager::Impact(ImpactFeedback feedback) {
    if (CanPlayTaptic()) _currentInvoker->Impact(feedback);
}

void TapticManager::CustomImpact(float amplitude, float frequency) {
    if (CanPlayTaptic()) _currentInvoker->CustomImpact(amplitude, frequency);
}

void TapticManager::StartImpactLoop(const LoopImpactInfo& info) {
    if (!CanPlayTaptic()) return;
    StopImpactLoop(info);
    ImpactLoop(info);
}

void TapticManager::StopImpactLoop(const LoopImpactInfo& info) {
    auto found = _loopImpacts.find(info.ImpactFeedback);
    if (found == _loopImpacts.end()) return;
    found->second.Stop();
    _loopImpacts.erase(found);
}

void TapticManager::ImpactLoop(LoopImpactInfo info) {
    Impact(info.ImpactFeedback);
    // The manager lives for the whole run, so the delayed step may come back to it; it finds
    // its loop gone when it was stopped meanwhile.
    _loopImpacts[info.ImpactFeedback] = DelayManager::Instance()->ExecuteInTime(info.Delay, [info] {
        if (!TapticManager::HasInstance()) return;
        TapticManager* self = TapticManager::Instance();
        if (self->_loopImpacts.count(info.ImpactFeedback)) self->ImpactLoop(info);
    });
}

engine::RoutineHandle TapticManager::Play(std::shared_ptr<ComplexTapticInfo> info) {
    if (!info || !CanPlayTaptic()) return {};
    return DelayManager::Instance()->ExecuteRoutine(ComplexPlayRoutine(std::move(info)));
}

engine::Routine TapticManager::ComplexPlayRoutine(std::shared_ptr<ComplexTapticInfo> info) {
    // The position is this play's, not the asset's: the same asset may play twice at once.
    std::size_t playIndex = 0;
    const bool unscaled = info->IsUnscaled;
    const float start = TimeManager::Instance()->GetTime(unscaled);
    // The list is read afresh every frame: an editor may change the asset while it plays.
    while (playIndex < info->Elements.size()) {
        const ComplexTapticElement element = info->Elements[playIndex];
        if (TimeManager::Instance()->GetTime(unscaled) - start >= element.Time) {
            if (TapticManager::HasInstance()) TapticManager::Instance()->Play(element);
            ++playIndex;
        }
        co_yield nullptr;
    }
}

void TapticManager::Play(const ComplexTapticElement& element) {
    if (CanPlayTaptic()) Impact(element.Impact);
}

void TapticManager::Vibrate() {
    if (CanPlayTaptic()) engine::Vibrator::Vibrate(engine::Vibrator::PlainMilliseconds);
}

void TapticManager::StopTaptic(const engine::RoutineHandle& handle) {
    if (handle) DelayManager::Instance()->StopExecuter(handle);
}

void TapticManager::SwitchTapticAvailability() {
    TapticManagerSaveData::IsEnabled = !TapticManagerSaveData::IsEnabled;
}

} // namespace qv
