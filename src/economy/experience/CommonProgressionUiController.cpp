/*
 * Shows progression as two fill bars and level texts, animating changes one level at a time. Show
 * subscribes to the controller given by Initialize, and each change reaches RefreshValue, which
 * sets the bars at once or starts the animation routine. The routine plays one segment as a tween,
 * and the tween's completion starts the next segment or settles on the end value. _currentValue is
 * the displayed value: it trails the controller's during an animation, and the next change starts
 * from it.
 */
#include "economy/experience/CommonProgressionUiController.h"

#include <algorithm>
#include <cmath>

#include "economy/experience/CommonProgressionController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/ScreenBaseShowInfo.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {
constexpr float Tolerance = 0.001f;
// How far past a threshold the next segment of a multi-level change starts, so that it reads
// as the next level.
constexpr float LevelStep = 0.1f;
} // namespace

// An unset or destroyed image is skipped, so a bar may be left out.
void CommonProgressionUiController::Fill(const engine::Ref<engine::Image>& image, float value) {
    if (engine::Image* target = image.Get()) target->SetFillAmount(value);
}

void CommonProgressionUiController::Create() {
    _hasNextLevel = static_cast<bool>(_nextLevelText);
    _hasExpText = static_cast<bool>(_experienceText);
}

// Info of another kind, or null, leaves the present controller in place.
void CommonProgressionUiController::Initialize(const ScreenBaseShowInfo* info) {
    if (const auto* showInfo = dynamic_cast<const IProgressionScreenShowInfo*>(info))
        _progressionController = showInfo->ProgressionController();
}

void CommonProgressionUiController::Show() {
    if (!_progressionController) return;
    _currentValue = _progressionController->CurrentValue();
    // Without this, a second Show would overwrite the token and leave the earlier subscription in
    // place.
    Unsubscribe();
    _subscribed = _progressionController;
    _progressToken = _progressionController->OnProgressChanged.Subscribe([this](float value) { OnProgressChanged(value); });
    RefreshValue(_currentValue, false);
}

void CommonProgressionUiController::Hide() {
    StopAll();
    Unsubscribe();
    // Hide drops the controller, so Initialize has to supply one again before the next Show.
    _progressionController.reset();
}

void CommonProgressionUiController::OnDestroy() {
    StopAll();
    Unsubscribe();
    engine::Behaviour::OnDestroy();
}

// _subscribed is held apart from _progressionController because Initialize may replace the latter
// while the old subscription still stands. It is weak, so a controller that is already gone is
// skipped.
void CommonProgressionUiController::Unsubscribe() {
    if (auto controller = _subscribed.lock(); controller && _progressToken) controller->OnProgressChanged.Unsubscribe(_progressToken);
    _progressToken = 0;
    _subscribed.reset();
}

void CommonProgressionUiController::OnProgressChanged(float value) { RefreshValue(value, isActiveAndEnabled()); }

// The routine covers the delay before a segment, and the tween covers the movement after it.
bool CommonProgressionUiController::IsAnimating() const {
    return _fillTween.IsActive() || (_animationRoutine && !_animationRoutine.IsDone());
}

// _currentValue is left where the tween last put it, so an interrupted animation continues from
// the visible position.
void CommonProgressionUiController::StopAll() {
    if (_animationRoutine) StopRoutine(_animationRoutine);
    _animationRoutine = {};
    _fillTween.Kill();
    _fillTween = {};
}

void CommonProgressionUiController::RefreshValue(float newValue, bool isAnimate) {
    StopAll();
    if (!_progressionController) return;
    const auto& c = *_progressionController;
    const bool atOnce = !isAnimate || std::fabs(_currentValue - newValue) <= Tolerance || !gameObject()->activeInHierarchy();
    float distance = 0;
    if (!atOnce) {
        const float lo = std::min(_currentValue, newValue);
        const float hi = std::max(_currentValue, newValue);
        // Distance is counted in full bars. With thresholds 0, 10 and 30, going from 5 (level 0,
        // ratio 0.5) to 15 (level 1, ratio 0.25) gives 0.25 - 0.5 + 1 = 0.75.
        distance = c.RatioForValue(hi) - c.RatioForValue(lo) + static_cast<float>(c.LevelForValue(hi) - c.LevelForValue(lo));
    }
    // A change that moves no bar (both values at the top, where every ratio reads 1) has nothing to animate.
    if (atOnce || distance <= Tolerance) {
        RefreshForLevel(c.LevelForValue(newValue));
        const float ratio = c.RatioForValue(newValue);
        Fill(_currentFillBar, ratio);
        Fill(_fallingFillBar, ratio);
        _currentValue = newValue;
        return;
    }
    // Spreads the configured duration over all segments: 1.5 seconds over 0.75 bars is 2 seconds
    // per full bar, so the first half bar takes 1 second. Distance is above Tolerance here, so it
    // cannot be zero.
    _durationPerFullAmount = _changeFillDuration / distance;
    _animationRoutine = StartRoutine(ChangeExperienceAnimation(_currentValue, newValue, _changeFillDelay));
}

engine::Routine CommonProgressionUiController::ChangeExperienceAnimation(float start, float end, float delay) {
    if (!_progressionController) co_return;
    auto controller = _progressionController;
    const bool rising = end > start;
    // On a gain the falling bar jumps ahead and the current bar grows up to it. On a loss the
    // current bar drops at once and the falling bar shrinks after it, so the gap shows the change.
    const engine::Ref<engine::Image> animated = rising ? _currentFillBar : _fallingFillBar;
    const engine::Ref<engine::Image> jumping = rising ? _fallingFillBar : _currentFillBar;
    const int startLevel = controller->LevelForValue(start);
    const int endLevel = controller->LevelForValue(end);
    const bool levelChanged = startLevel != endLevel;
    const float startAmount = controller->RatioForValue(start);
    // A change that crosses a level runs only to the bar's edge here; later segments cover the
    // rest.
    const float target = levelChanged ? (rising ? 1.f : 0.f) : controller->RatioForValue(end);
    Fill(jumping, target);
    Fill(animated, startAmount);
    RefreshForLevel(startLevel);
    if (!rising) _maxLevelSwitcher.SwitchActivity(false);
    if (delay > 0) co_yield engine::WaitForSecondsRealtime{delay};

    // When the top is the curve's last level, its range has no width, so a loss starting there
    // passes through this segment in no time.
    const bool instant = !rising && std::fabs(start - controller->MaxValue()) <= Tolerance;
    const float duration = instant ? 0.f : _durationPerFullAmount * std::fabs(target - startAmount);
    const MinMaxFloat range = controller->MinMaxForLevel(startLevel);
    engine::Ref<CommonProgressionUiController> self(this);
    _fillTween = engine::Tweens::ToProgress(
                     [self, animated, startAmount, target, range](float t) {
                         if (!self) return;
                         const float fill = startAmount + (target - startAmount) * t;
                         Fill(animated, fill);
                         // Derived from the fill, so value and bar agree if the tween is stopped
                         // midway: a range of 10 to 30 at fill 0.25 gives 15.
                         self->_currentValue = range.Min + (range.Max - range.Min) * fill;
                     },
                     duration)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetLink(this)
                     .OnComplete([self, end, rising, levelChanged, endLevel] {
                         if (self) self->OnSegmentComplete(end, rising, levelChanged, endLevel);
                     });
}

void CommonProgressionUiController::OnSegmentComplete(float end, bool rising, bool levelChanged, int endLevel) {
    // Clears the handle first, so StopAll does not kill the tween whose completion is running.
    _fillTween = {};
    StopAll();
    if (!_progressionController) return;
    if (levelChanged && !IsMaxLevel(_progressionController->CurrentLevel())) {
        // Going down from 15 to 5, the first segment ends on threshold 10, which still reads as
        // level 1; 9.9 reads as level 0.
        const float next = _currentValue + (rising ? LevelStep : -LevelStep);
        _animationRoutine = StartRoutine(ChangeExperienceAnimation(next, end, 0));
        return;
    }
    // A gain that reaches the top stops after its first segment, with the value of that
    // segment's end; the bar shows the end value, and the next change starts from it.
    _currentValue = end;
    // Follows the assignment because IsMaxLevel may read _currentValue.
    RefreshForLevel(endLevel);
}

void CommonProgressionUiController::RefreshForLevel(int level) {
    if (!_progressionController) return;
    const auto& c = *_progressionController;
    // The top is judged by the controller's level, not by the level passed in, which during an
    // animation is the segment's own.
    const bool top = IsMaxLevel(c.CurrentLevel());
    _maxLevelSwitcher.SwitchActivity(top);
    // Levels count from 0 but are shown from 1: level 0 reads as 1, with 2 as the next.
    if (TextUniversal* text = _currentLevelText.Get()) text->SetText(top ? _maxLevelTextFormat : _defaultLevelTextFormat, {level + 1});
    if (TextUniversal* text = _nextLevelText.Get())
        text->SetText(IsMaxLevel(c.CurrentLevel() + 1) ? _maxNextLevelTextFormat : _defaultLevelTextFormat, {level + 2});
    // Shows the controller's actual value beside the next threshold, so this number does not count
    // up with the bar.
    if (TextUniversal* text = _experienceText.Get())
        text->SetText(_experienceTextFormat, {static_cast<int>(std::lround(c.CurrentValue())), static_cast<int>(std::lround(c.ValueForLevel(level + 1)))});
}

bool CommonProgressionUiController::IsMaxLevel(int level) const {
    if (!_progressionController) return false;
    // In this mode the argument is ignored and the displayed value decides, so the top counts as
    // reached only once the bar has got there.
    if (_isFillableMaxLevel) return _currentValue >= _progressionController->MaxValue();
    return level == _progressionController->MaxLevel();
}

// Only authored fields are registered; running state such as _currentValue and the tween is left
// out.
const engine::TypeRegistration CommonProgressionUiController::reflection =
    engine::TypeBuilder<CommonProgressionUiController, engine::Behaviour>()
        .Field("_changeFillDuration", &CommonProgressionUiController::_changeFillDuration)
        .Field("_changeFillDelay", &CommonProgressionUiController::_changeFillDelay)
        .Field("_defaultLevelTextFormat", &CommonProgressionUiController::_defaultLevelTextFormat)
        .Field("_maxLevelTextFormat", &CommonProgressionUiController::_maxLevelTextFormat)
        .Field("_maxNextLevelTextFormat", &CommonProgressionUiController::_maxNextLevelTextFormat)
        .Field("_currentLevelText", &CommonProgressionUiController::_currentLevelText)
        .Field("_nextLevelText", &CommonProgressionUiController::_nextLevelText)
        .Field("_experienceText", &CommonProgressionUiController::_experienceText)
        .Field("_experienceTextFormat", &CommonProgressionUiController::_experienceTextFormat)
        .Field("_currentFillBar", &CommonProgressionUiController::_currentFillBar)
        .Field("_fallingFillBar", &CommonProgressionUiController::_fallingFillBar)
        .Field("_maxLevelSwitcher", &CommonProgressionUiController::_maxLevelSwitcher)
        .Field("_isFillableMaxLevel", &CommonProgressionUiController::_isFillableMaxLevel);

} // namespace qv
