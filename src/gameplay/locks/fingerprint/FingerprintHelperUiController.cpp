/*
 * Times the tap hint of the fingerprint screen. Show finds the current level's lock and subscribes
 * to its events; accepted digits and the finding of the prints both land in ShowTapTutorial, which
 * turns the hint off and starts the delay over. The end of the lock drops the pending wait, and
 * Hide or destruction also removes the subscriptions.
 */
#include "gameplay/locks/fingerprint/FingerprintHelperUiController.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/fingerprint/FingerPrintLockController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FingerprintHelperUiController::Show() {
    // Subscriptions of an earlier Show go first, so a repeated Show does not leave the lock
    // calling each handler twice.
    Unsubscribe();
    LockController* controller = LockController::OfCurrentLevel();
    _lockController = controller ? dynamic_cast<FingerPrintLockController*>(controller->CurrentLockController()) : nullptr;
    if (FingerPrintLockController* lock = _lockController.Get()) {
        _clickedToken = lock->OnButtonClicked.Subscribe(this, &FingerprintHelperUiController::ShowTapTutorial);
        _foundToken = lock->OnPrintsFound.Subscribe(this, &FingerprintHelperUiController::ShowTapTutorial);
        _endToken = lock->OpenLockEvent.Subscribe(this, &FingerprintHelperUiController::StopAll);
    }
    _tapOnButtonsSwitcher.SwitchActivity(false, true);
}

void FingerprintHelperUiController::Hide() {
    CancelHint();
    Unsubscribe();
}

void FingerprintHelperUiController::CancelHint() {
    _tapDelayRoutine.Stop();
    _tapDelayRoutine = {};
}

// Restarts the wait instead of adding a second one: with the default delay of 3 seconds, events at
// 0 s and 2 s bring the hint on at 5 s.
void FingerprintHelperUiController::ShowTapTutorial() {
    CancelHint();
    _tapOnButtonsSwitcher.SwitchActivity(false);
    // The delayed call may run after this component is gone, so it holds a Ref and checks it
    // before touching members.
    engine::Ref<FingerprintHelperUiController> self(this);
    _tapDelayRoutine = DelayManager::Instance()->ExecuteInTime(_delayOnShowTapTutorial, [self] {
        if (!self) return;
        self->_tapDelayRoutine = {};
        self->_tapOnButtonsSwitcher.SwitchActivity(true);
    });
}

void FingerprintHelperUiController::StopAll(bool, bool) { CancelHint(); }

void FingerprintHelperUiController::Unsubscribe() {
    if (FingerPrintLockController* lock = _lockController.Get()) {
        lock->OnButtonClicked.Unsubscribe(_clickedToken);
        lock->OnPrintsFound.Unsubscribe(_foundToken);
        lock->OpenLockEvent.Unsubscribe(_endToken);
    }
    _clickedToken = _foundToken = _endToken = 0;
}

void FingerprintHelperUiController::OnDestroy() {
    CancelHint();
    Unsubscribe();
}

const engine::TypeRegistration FingerprintHelperUiController::reflection =
    engine::TypeBuilder<FingerprintHelperUiController, engine::Behaviour>()
        .Field("_tapOnButtonsSwitcher", &FingerprintHelperUiController::_tapOnButtonsSwitcher)
        .Field("_delayOnShowTapTutorial", &FingerprintHelperUiController::_delayOnShowTapTutorial);

} // namespace qv
