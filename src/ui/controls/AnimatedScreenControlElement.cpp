/*
 * Delays an element's reveal and hiding through DelayManager and sets the animator triggers on the
 * way. Show waits, triggers the animator and runs the base Show; Hide waits, triggers it, waits
 * again and runs the base Hide. Both first cancel what is pending, so the last call wins; for
 * that, the two handles have to hold whichever step is still to come.
 */
#include "ui/controls/AnimatedScreenControlElement.h"

#include "core/singletons/DelayManager.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimatedScreenControlElement::Setup(engine::Animator* animator, float showDelay, float additionalShowDelay,
                                         float hideStartDelay, float hideDuration) {
    _animator = animator;
    _showDelay = showDelay;
    _additionalShowDelay = additionalShowDelay;
    _hideStartDelay = hideStartDelay;
    _hideDuration = hideDuration;
}

void AnimatedScreenControlElement::StopRoutines() {
    // Checked so that a teardown without a manager doesn't ask for one; the handles are cleared
    // either way.
    if (DelayManager::HasInstance()) {
        if (_showRoutine) DelayManager::Instance()->StopExecuter(_showRoutine);
        if (_hideRoutine) DelayManager::Instance()->StopExecuter(_hideRoutine);
    }
    _showRoutine = {};
    _hideRoutine = {};
}

void AnimatedScreenControlElement::OnDestroy() {
    StopRoutines();
    ScreenControlElementBase::OnDestroy();
}

void AnimatedScreenControlElement::TryFinishStartShow() {
    if (_waitTargetCount == 0) {
        // Set before Show, which reads it to decide on the additional delay.
        _isSkipWaitElements = HasWaitElements();
        Show();
    } else {
        _isSkipWaitElements = false;
    }
}

void AnimatedScreenControlElement::Show() {
    StopRoutines();
    // With a show delay of 0.5 and an additional one of 0.25, an element that has wait elements
    // appears after 0.75, one without after 0.5.
    const float delay = _showDelay + (_isSkipWaitElements ? _additionalShowDelay : 0.0f);
    engine::Ref<AnimatedScreenControlElement> self(this);
    _showRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(delay, [self]() {
        if (!self) return;
        // This routine has fired, so its handle is dropped before the calls below can lead to
        // another Show or Hide.
        self->_showRoutine = {};
        self->FinishShow();
        self->BaseShow();
    });
}

// Virtual, so a subclass can change the reveal; the base Show still follows it.
void AnimatedScreenControlElement::FinishShow() {
    if (_animator) _animator->SetTrigger("Show");
}

void AnimatedScreenControlElement::Hide() {
    StopRoutines();
    engine::Ref<AnimatedScreenControlElement> self(this);
    _hideRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(_hideStartDelay, [self]() {
        if (!self) return;
        if (self->_animator) self->_animator->SetTrigger("Hide");
        // The second wait takes over the same handle, so a Show during the hide animation can
        // still stop it before BaseHide runs.
        self->_hideRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(self->_hideDuration, [self]() {
            if (!self) return;
            self->_hideRoutine = {};
            self->BaseHide();
        });
    });
}

// The routine handles and the wait flag are run-time state and aren't registered.
const engine::TypeRegistration AnimatedScreenControlElement::reflection =
    engine::TypeBuilder<AnimatedScreenControlElement, ScreenControlElementBase>()
        .Field("_showDelay", &AnimatedScreenControlElement::_showDelay)
        .Field("_additionalShowDelay", &AnimatedScreenControlElement::_additionalShowDelay)
        .Field("_animator", &AnimatedScreenControlElement::_animator)
        .Field("_hideStartDelay", &AnimatedScreenControlElement::_hideStartDelay)
        .Field("_hideDuration", &AnimatedScreenControlElement::_hideDuration);

} // namespace qv
