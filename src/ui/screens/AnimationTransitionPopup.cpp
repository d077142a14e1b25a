/*
 * Blocks the UI for as long as the popup is up and runs the caller's callbacks at its two ends.
 * Show takes the block and schedules InvokeShow for the next frame; InvokeHideCallback cancels
 * that if it is still waiting, releases the block and reports the end.
 */
#include "ui/screens/AnimationTransitionPopup.h"

#include "core/singletons/DelayManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/CommonTransitionPopupShowInfo.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void AnimationTransitionPopup::Show() {
    PopupBase::Show();
    // Showing twice takes only one block, which matches the single release on hide.
    if (!_isBlocking) {
        _isBlocking = true;
        ScreensManager::Instance()->BlockUi(ScreenBlockType::Transition);
    }
    // A repeated show restarts the wait, so ShowCallback does not run once for each show.
    _coverRoutine.Stop();
    engine::Ref<AnimationTransitionPopup> self(this);
    _coverRoutine = DelayManager::Instance()->ExecuteInOneFrame([self] {
        if (self) self->InvokeShow();
    });
}

void AnimationTransitionPopup::InvokeShow() {
    _coverRoutine = {};
    auto info = std::dynamic_pointer_cast<CommonTransitionPopupShowInfo>(_showData);
    if (info && info->ShowCallback) {
        // The callback may show this popup again with new data: run the one of this show.
        auto callback = info->ShowCallback;
        callback();
    }
}

void AnimationTransitionPopup::InvokeHideCallback() {
    _coverRoutine.Stop();
    _coverRoutine = {};
    // Held before the base call, since whatever that runs may replace the show data.
    auto info = std::dynamic_pointer_cast<CommonTransitionPopupShowInfo>(_showData);
    PopupBase::InvokeHideCallback();
    if (_isBlocking) {
        _isBlocking = false;
        if (auto* service = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr) service->UnBlockUi(ScreenBlockType::Transition);
    }
    if (info && info->FullCallback) {
        auto callback = info->FullCallback;
        callback();
    }
}

void AnimationTransitionPopup::OnDestroy() {
    _coverRoutine.Stop();
    // A popup destroyed while shown still gives its block back, but runs no FullCallback.
    if (auto* service = _isBlocking && ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr) service->UnBlockUi(ScreenBlockType::Transition);
    _isBlocking = false;
    PopupBase::OnDestroy();
}

const engine::TypeRegistration AnimationTransitionPopup::reflection =
    engine::TypeBuilder<AnimationTransitionPopup, PopupBase>();

} // namespace qv
