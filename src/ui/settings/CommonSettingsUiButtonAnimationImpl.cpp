/*
 * Opens and closes a drop-down on each tap and keeps three things in step: the drop-down's
 * animation, the controller's elements and an optional open/closed switchable. SetIsOpen is the
 * one place where the state changes, and _withAnimator decides whether that change is animated.
 */
#include "ui/settings/CommonSettingsUiButtonAnimationImpl.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/settings/CommonSettingsUiButton.h"
#include "ui/settings/CommonSettingsUiController.h"

namespace qv {

void CommonSettingsUiButtonAnimationImpl::SetIsOpen(bool value) {
    _isOpen = value;
    if (_withAnimator) {
        // The elements fold out with the drop-down; without a controller only the drop-down moves.
        CommonSettingsUiController* controller = Button ? Button->Controller() : nullptr;
        if (value) {
            _animation.Show(nullptr, false);
            if (controller) controller->AnimateShow();
        } else {
            _animation.Hide(nullptr, false);
            if (controller) controller->AnimateHide();
        }
    }
    if (SwitchableUiElementBase* open = _openSwitchable.Get()) open->SwitchActivity(_isOpen);
}

void CommonSettingsUiButtonAnimationImpl::Create(CommonSettingsUiButton* button) {
    // The base stores the owning button, which SetIsOpen needs to find the controller.
    CommonSettingsUiButtonImplBase::Create(button);
    _animation.Create();
}

void CommonSettingsUiButtonAnimationImpl::Hide() {
    ForceClose();
    _animation.Close();
}

void CommonSettingsUiButtonAnimationImpl::ForceClose() {
    // With the flag off, SetIsOpen updates only the state and the switchable. ForceHide then puts
    // the drop-down away, and the flag is restored so the next tap animates again.
    _withAnimator = false;
    SetIsOpen(false);
    _animation.ForceHide();
    _withAnimator = true;
}

QV_REFLECT_TYPE(CommonSettingsUiButtonAnimationImpl, CommonSettingsUiButtonImplBase)
    .Field("_openSwitchable", &CommonSettingsUiButtonAnimationImpl::_openSwitchable)
    .Field("_animation", &CommonSettingsUiButtonAnimationImpl::_animation);

} // namespace qv
