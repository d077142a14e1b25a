/*
 * Tracks one popup by a weak reference plus a subscription to its hide start. Keep replaces what
 * is tracked, and CloseCurrent stops tracking before it asks the screens manager to hide.
 */
#include "ui/screens/CommonPopupController.h"

namespace qv {

void CommonPopupController::Keep(PopupBase* popup) {
    Drop();
    if (!popup) return;
    _currentPopup = popup;
    std::weak_ptr<bool> alive = _alive;
    _startHideToken = popup->OnStartHide.Subscribe([this, alive] {
        if (alive.expired()) return;
        // The event has let go of this subscription already.
        _startHideToken = 0;
        _currentPopup.Reset();
    });
}

void CommonPopupController::Drop() {
    if (_currentPopup) _currentPopup->OnStartHide.Unsubscribe(_startHideToken);
    _startHideToken = 0;
    _currentPopup.Reset();
}

void CommonPopupController::CloseCurrent(std::function<void()> callback, bool isAnimated) {
    if (PopupBase* popup = _currentPopup.Get()) {
        // Forgotten before the hide, so the popup's hide start no longer reaches this controller
        // and cannot clear a popup kept later.
        Drop();
        _isClosing = true;
        if (isAnimated) {
            // Subscribed ahead of the flag reset: OnHide calls in subscription order, so the
            // callback still sees IsClosing as true.
            if (callback) popup->OnHide.Subscribe(callback);
            std::weak_ptr<bool> alive = _alive;
            popup->OnHide.Subscribe([this, alive] {
                if (!alive.expired()) _isClosing = false;
            });
        }
        auto hide = std::make_shared<ScreenBaseHideInfo>();
        hide->ShouldHideWithAnimation = isAnimated;
        hide->ShouldUnBlockUiOnHide = true;
        if (ScreensManager::HasInstance() && ScreensManager::Instance()) ScreensManager::Instance()->HidePopup(popup, hide);
        if (isAnimated) return;
        _isClosing = false;
    }
    if (callback) callback();
}

} // namespace qv
