#include "services/haptics/TapticManager.h"

#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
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

void TapticManager::SwitchTapticAvailability() {
    TapticManagerSaveData::IsEnabled = !TapticManagerSaveData::IsEnabled;
}

} // namespace qv
