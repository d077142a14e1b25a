#pragma once
// The tap hint of the fingerprint lock screen: once all prints are found, and again after each
// accepted digit, the hint comes on when its delay passes without another such event. The end
// of the lock cancels the wait.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class FingerPrintLockController;

class FingerprintHelperUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void ShowTapTutorial();
    void StopAll(bool isOpenLock, bool isSkipped);

    // Editor data.
    SceneObjectsSwitcher _tapOnButtonsSwitcher;
    float _delayOnShowTapTutorial = 3;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void Unsubscribe();
    void CancelHint();

    engine::Ref<FingerPrintLockController> _lockController;
    engine::SubscriptionToken _clickedToken = 0;
    engine::SubscriptionToken _foundToken = 0;
    engine::SubscriptionToken _endToken = 0;
    engine::RoutineHandle _tapDelayRoutine;
};

} // namespace qv
