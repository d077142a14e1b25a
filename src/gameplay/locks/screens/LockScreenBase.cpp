/*
 * Ties the skip button to a rewarded video for as long as the screen is shown. Show subscribes,
 * Hide and OnDestroy both drop the subscription, and a click looks up the current level's lock,
 * which is ended once the video reports success.
 */
#include "gameplay/locks/screens/LockScreenBase.h"

#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/screens/TransitionPopup.h"
#include "levels/CommonLevelsManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "services/ads/AdvertisementManager.h"

namespace qv {

void LockScreenBase::Show() {
    ScreenBase::Show();
    engine::Button* button = _skipButton.Get();
    // A token still held means the button is already listened to, so a second Show without a Hide
    // doesn't make one click ask for two videos.
    if (!button || _skipToken) return;
    // Kept apart from _skipButton so that StopListening reaches the button that was subscribed,
    // even if the editor field has changed since.
    _listened = button;
    engine::Ref<LockScreenBase> self(this);
    _skipToken = button->onClick.Subscribe([self] {
        if (self) self->OnSkipButtonClicked();
    });
}

void LockScreenBase::Hide() {
    ScreenBase::Hide();
    StopListening();
}

void LockScreenBase::StopListening() {
    if (_skipToken && _listened) _listened->onClick.Unsubscribe(_skipToken);
    _skipToken = 0;
    _listened = nullptr;
}

void LockScreenBase::OnSkipButtonClicked() {
    LockController* controller = LockController::OfCurrentLevel();
    // The answer belongs to the lock running now: a reward granted after that attempt ended,
    // or once another attempt runs, changes nothing.
    engine::Ref<BaseLockController> lock(controller ? controller->CurrentLockController() : nullptr);
    if (!lock || lock->IsEnded()) return;
    AdvertisementManager::Instance()->ShowVideo(
        [lock](bool isSuccess) {
            // The lock is tested again because it may be gone by the time the video answers.
            if (isSuccess && lock) lock->EndGame(true, true);
        },
        SnakeCaseScreenName());
}

void LockScreenBase::OnDestroy() {
    StopListening();
    ScreenBase::OnDestroy();
}

const engine::TypeRegistration LockScreenBase::reflection =
    engine::TypeBuilder<LockScreenBase, ScreenBase>().Field("_skipButton", &LockScreenBase::_skipButton);

QV_REFLECT_TYPE(ElectroLockScreen, LockScreenBase);
QV_REFLECT_TYPE(FingerprintLockScreen, LockScreenBase);
QV_REFLECT_TYPE(SimpleLockScreen, LockScreenBase);
QV_REFLECT_TYPE(TransitionPopup, AnimationTransitionPopup);

} // namespace qv
