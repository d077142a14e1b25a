/*
 * Fades a canvas group in two phases, a delayed call and then an alpha tween started from inside
 * it. Show, ShowElement and HideElement all lead to ChangeVisibility, which sets the opposite
 * state at once and turns it round after the delay. Both phases share the handle _showTweener, so
 * StopTweeners cancels whichever of them it holds. Without a group, from Setup or the reflected
 * field, no fade starts.
 */
#include "ui/controls/DelayedShowUiElement.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

void DelayedShowUiElement::Setup(engine::CanvasGroup* group, float delay, float duration, bool isAutomaticControl) {
    _canvasGroup = group;
    _delayToShowButton = delay;
    _durationToShowButton = duration;
    _isAutomaticControl = isAutomaticControl;
}

void DelayedShowUiElement::Show() {
    if (!_isAutomaticControl) return;
    // ChangeVisibility overwrites the handle, and an overwritten tween could no longer be killed
    // through it.
    StopTweeners();
    ShowElement();
}

// Writes nothing to the group, so a fade cut short is not undone here; the next ChangeVisibility
// sets alpha afresh.
void DelayedShowUiElement::Hide() { StopTweeners(); }

void DelayedShowUiElement::ShowElement() { ChangeVisibility(true, _delayToShowButton, _durationToShowButton); }
void DelayedShowUiElement::ShowElement(float delay, float duration) { ChangeVisibility(true, delay, duration); }
void DelayedShowUiElement::HideElement(float delay, float duration) { ChangeVisibility(false, delay, duration); }

void DelayedShowUiElement::StopTweeners() {
    if (_showTweener.IsActive()) _showTweener.Kill(false);
    _showTweener = engine::Tween();
}

void DelayedShowUiElement::ChangeVisibility(bool isVisible, float delay, float duration) {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = isVisible ? 0.0f : 1.0f;
    _canvasGroup->interactable = !isVisible;
    engine::Ref<DelayedShowUiElement> self(this);
    _showTweener = engine::Tweens::DelayedCall(delay, [self, isVisible, duration]() {
                       if (!self || !self->_canvasGroup) return;
                       engine::CanvasGroup* group = self->_canvasGroup.Get();
                       // Input switches when the fade starts, not when it ends: an element fading
                       // in already reacts, one fading out no longer does.
                       group->interactable = isVisible;
                       // The target is the opposite of the current alpha: a show starts at 0 and
                       // goes to 1 - 0 = 1, a hide goes from 1 to 0. Alpha must therefore stay
                       // untouched during the delay.
                       self->_showTweener = UiTweenValue<float>(
                                                group, [](engine::CanvasGroup& g) { return g.alpha; },
                                                [](engine::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f - group->alpha,
                                                duration)
                                                .SetUpdate(true);
                   }).SetLink(gameObject());
}

const engine::TypeRegistration DelayedShowUiElement::reflection =
    engine::TypeBuilder<DelayedShowUiElement, engine::Behaviour>()
        .Field("_isAutomaticControl", &DelayedShowUiElement::_isAutomaticControl)
        .Field("_delayToShowButton", &DelayedShowUiElement::_delayToShowButton)
        .Field("_durationToShowButton", &DelayedShowUiElement::_durationToShowButton)
        .Field("_canvasGroup", &DelayedShowUiElement::_canvasGroup);

} // namespace qv
