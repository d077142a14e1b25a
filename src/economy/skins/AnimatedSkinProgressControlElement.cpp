/*
 * Ends a reveal step by adding skin progress and, when that completes the target, holding the
 * sequence. The hold passes through the fill event, an unscaled delay and the popup's callback,
 * with _isWaitSkin raised throughout. Hiding the element cancels whichever stage is pending.
 */
#include "economy/skins/AnimatedSkinProgressControlElement.h"

#include "core/singletons/DelayManager.h"
#include "economy/skins/ProgressSkinUiController.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimatedSkinProgressControlElement::FinishShow() {
    AnimatedScreenControlElement::FinishShow();
    ProgressSkinUiController* controller = _skinUiController.Get();
    if (!controller || controller->IsCollected()) return;
    controller->AddProgress();
    if (!controller->IsTargetCompleted()) return;
    _isWaitSkin = true;
    // Drops a subscription left by an earlier show, so that one fill cannot start two delays.
    Unsubscribe();
    // The token belongs to this controller, so it is kept apart from the authored field for the
    // later Unsubscribe.
    _subscribed = controller;
    _fillingToken = controller->OnCompleteFilling.Subscribe(this, &AnimatedSkinProgressControlElement::OnCompleteFilling);
}

void AnimatedSkinProgressControlElement::OnCompleteFilling() {
    Unsubscribe();
    // The element may be destroyed during the delay or the popup, so both callbacks test this
    // reference before touching members.
    engine::Ref<AnimatedSkinProgressControlElement> self(this);
    _delay = DelayManager::Instance()->ExecuteInTimeUnscaled(_delayToShowScreen, [self] {
        if (!self) return;
        self->_delay = {};
        ProgressSkinUiController* controller = self->_skinUiController.Get();
        if (!controller) return;
        controller->ShowProgress([self] {
            if (!self) return;
            // CanShown is false while the flag is up, so it is lowered before the event is tried.
            self->_isWaitSkin = false;
            self->TryInvokeShowEvent();
        });
    });
}

void AnimatedSkinProgressControlElement::Unsubscribe() {
    if (ProgressSkinUiController* controller = _subscribed.Get()) controller->OnCompleteFilling.Unsubscribe(_fillingToken);
    _subscribed = nullptr;
    _fillingToken = 0;
}

void AnimatedSkinProgressControlElement::Hide() {
    AnimatedScreenControlElement::Hide();
    _isWaitSkin = false;
    Unsubscribe();
    if (_delay && DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_delay);
    _delay = {};
}

void AnimatedSkinProgressControlElement::OnDestroy() {
    Unsubscribe();
    AnimatedScreenControlElement::OnDestroy();
}

const engine::TypeRegistration AnimatedSkinProgressControlElement::reflection =
    engine::TypeBuilder<AnimatedSkinProgressControlElement, AnimatedScreenControlElement>()
        .Field("_skinUiController", &AnimatedSkinProgressControlElement::_skinUiController)
        .Field("_delayToShowScreen", &AnimatedSkinProgressControlElement::_delayToShowScreen);

} // namespace qv
