/*
 * Reveals an element in three steps: Show makes it visible at its start scale, a delayed call
 * waits, and StartScaleTween grows it to the end scale. _isPlaying spans the delay and the tween
 * and makes CanShown false, which holds back the OnShown that the base Show would raise at once.
 * The tween's completion clears the flag and raises the event.
 */
#include "ui/controls/TweenScaleScreenControlElement.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace qv {

// The values are read when Show or StartScaleTween runs, so a change during a running tween counts
// from the next show. The curve is set apart, through ShowCurve.
void TweenScaleScreenControlElement::Setup(float delay, float additionalShowDelay, float startValue, float endValue,
                                           float showDuration, bool shouldIgnoreTimeScale) {
    _delay = delay;
    _additionalShowDelay = additionalShowDelay;
    _startValue = startValue;
    _endValue = endValue;
    _showDuration = showDuration;
    _shouldIgnoreTimeScale = shouldIgnoreTimeScale;
}

void TweenScaleScreenControlElement::TryFinishStartShow() {
    if (_waitTargetCount == 0) {
        // The extra delay applies when there is a wait list but nothing in it had to be awaited.
        // With _delay 0.2 and _additionalShowDelay 0.5 such an element starts after 0.7; one
        // without a list, or one that really waited, starts after 0.2.
        _isSkipWaitElements = HasWaitElements();
        Show();
    } else {
        _isSkipWaitElements = false;
    }
}

void TweenScaleScreenControlElement::KillTweens() {
    if (_delayedStart.IsActive()) _delayedStart.Kill(false);
    _delayedStart = engine::Tween();
    if (_tweener.IsActive()) _tweener.Kill(false);
    _tweener = engine::Tween();
}

void TweenScaleScreenControlElement::Show() {
    // Must come before the base Show, which calls TryInvokeShowEvent; otherwise the waiting
    // elements would be released before the scaling began.
    _isPlaying = true;
    ScreenControlElementBase::Show();
    transform()->SetLocalScale(engine::Vector3(_startValue));
    const float delay = _delay + (_isSkipWaitElements ? _additionalShowDelay : 0.0f);
    if (_delayedStart.IsActive()) _delayedStart.Kill(false);
    engine::Ref<TweenScaleScreenControlElement> self(this);
    _delayedStart = engine::Tweens::DelayedCall(delay, [self]() {
                        if (self) self->StartScaleTween();
                    }).SetLink(gameObject());
}

void TweenScaleScreenControlElement::StartScaleTween() {
    _delayedStart = engine::Tween();
    if (_tweener.IsActive()) _tweener.Kill(false);
    engine::Ref<TweenScaleScreenControlElement> self(this);
    _tweener = engine::TweenScale(transform(), _endValue, _showDuration)
                   .SetEase(_showCurve)
                   .SetUpdate(_shouldIgnoreTimeScale)
                   .OnComplete([self]() {
                       if (!self) return;
                       // CanShown tests this flag, so it has to be cleared before
                       // TryInvokeShowEvent or the event would be held back.
                       self->_isPlaying = false;
                       self->_tweener = engine::Tween();
                       self->TryInvokeShowEvent();
                   });
}

void TweenScaleScreenControlElement::Hide() {
    ScreenControlElementBase::Hide();
    KillTweens();
    // Cleared by hand, because the cancelled tween no longer reaches the completion that would do
    // it.
    _isPlaying = false;
}

void TweenScaleScreenControlElement::OnDestroy() {
    KillTweens();
    ScreenControlElementBase::OnDestroy();
}

const engine::TypeRegistration TweenScaleScreenControlElement::reflection =
    engine::TypeBuilder<TweenScaleScreenControlElement, ScreenControlElementBase>()
        .Field("_delay", &TweenScaleScreenControlElement::_delay)
        .Field("_additionalShowDelay", &TweenScaleScreenControlElement::_additionalShowDelay)
        .Field("_startValue", &TweenScaleScreenControlElement::_startValue)
        .Field("_endValue", &TweenScaleScreenControlElement::_endValue)
        .Field("_showCurve", &TweenScaleScreenControlElement::_showCurve)
        .Field("_showDuration", &TweenScaleScreenControlElement::_showDuration)
        .Field("_shouldIgnoreTimeScale", &TweenScaleScreenControlElement::_shouldIgnoreTimeScale);

} // namespace qv
