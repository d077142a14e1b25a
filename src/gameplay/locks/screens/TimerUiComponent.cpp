/*
 * Shows a running lock's remaining time and switches between the normal and the warning look. Show
 * binds to the lock that is current at that moment and resets the look; from then on each
 * GameTimeChangedEvent redraws the text until Hide or OnDestroy unbinds. The animator's enabled
 * flag doubles as the record of whether the warning is on.
 */
#include "gameplay/locks/screens/TimerUiComponent.h"

#include <cmath>
#include <cstdio>

#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"
#include "ui/TextFormatValue.h"

namespace qv {

namespace {

// Pads to at least two digits: 7 gives "07", while 125 stays "125".
std::string TwoDigits(long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

} // namespace

void TimerUiComponent::Show() {
    // Comes before _lockController is replaced, since unsubscribing needs the lock that gave the
    // token.
    StopListening();
    LockController* controller = LockController::OfCurrentLevel();
    _lockController = controller ? controller->CurrentLockController() : nullptr;
    // Switched off here so that GameTimeChanged starts from the no-warning state and can detect
    // the first crossing.
    if (engine::Animator* animator = _animatorText.Get()) animator->SetEnabled(false);
    if (BaseLockController* lock = _lockController.Get())
        _timeToken = lock->GameTimeChangedEvent.Subscribe(engine::Action<float>(this, &TimerUiComponent::GameTimeChanged));
    if (engine::Text* text = _timeText.Get()) text->color = _defaultTextColor;
}

void TimerUiComponent::Hide() { StopListening(); }

void TimerUiComponent::StopListening() {
    if (_timeToken)
        if (BaseLockController* lock = _lockController.Get()) lock->GameTimeChangedEvent.Unsubscribe(_timeToken);
    _timeToken = 0;
}

void TimerUiComponent::GameTimeChanged(float time) {
    engine::Text* text = _timeText.Get();
    engine::Animator* animator = _animatorText.Get();
    const bool isWarning = animator ? animator->enabled() : false;
    // Colour and animator change only when the limit is crossed. With a limit of 10, a time of 10
    // turns the warning on and 10.5 turns it off again.
    if (time <= _warningTime && !isWarning) {
        if (text) text->color = _warningTextColor;
        if (animator) animator->SetEnabled(true);
    } else if (time > _warningTime && isWarning) {
        if (text) text->color = _defaultTextColor;
        if (animator) animator->SetEnabled(false);
    } else if (!animator && text) {
        // Without an animator the colour alone tells the state.
        text->color = time <= _warningTime ? _warningTextColor : _defaultTextColor;
    }
    // Rounding up makes 59.2 count as 60, shown as 01 and 00, so zero appears only when no time is
    // left. Negative times become 0, and so do infinity and NaN, whose cast to an integer would be
    // undefined.
    const double whole = std::isfinite(time) ? std::ceil(std::max(0.0f, time)) : 0.0;
    const long long seconds = static_cast<long long>(whole);
    if (text) text->SetText(TextFormatValue::Format(_gameTime, {TwoDigits(seconds / 60), TwoDigits(seconds % 60)}));
}

void TimerUiComponent::OnDestroy() { StopListening(); }

const engine::TypeRegistration TimerUiComponent::reflection =
    engine::TypeBuilder<TimerUiComponent, engine::Behaviour>()
        .Field("_timeText", &TimerUiComponent::_timeText)
        .Field("_gameTime", &TimerUiComponent::_gameTime)
        .Field("_warningTime", &TimerUiComponent::_warningTime)
        .Field("_warningTextColor", &TimerUiComponent::_warningTextColor)
        .Field("_defaultTextColor", &TimerUiComponent::_defaultTextColor)
        .Field("_animatorText", &TimerUiComponent::_animatorText);

} // namespace qv
