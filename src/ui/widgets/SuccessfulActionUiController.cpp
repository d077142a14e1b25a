/*
 * Sweeps a marker between the two ends of a range and grades the place where it stops. Show places
 * the marker and calls Run; each Run sweeps to one end, and its completion calls Run again for the
 * other. Stop ends that cycle and looks the place up in the settings. The base class steers by
 * ratio alone, and the subclasses turn a ratio into a bar position or an angle and read it back
 * from the transform, so the marker itself holds the state.
 */
#include "ui/widgets/SuccessfulActionUiController.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

// With rows ending at 0.2, 0.5 and 1, a ratio of 0.3 gets the second row, and exactly 0.2 still
// belongs to the first. Rows out of order would hide later ones with a smaller limit.
std::optional<SuccessfulActionInfo> SuccessfulActionSettings::TypeForRatio(float ratio) const {
    for (const SuccessfulActionInfo& action : actions)
        if (action.MaxRatio >= ratio) return action;
    return std::nullopt;
}

void SuccessfulActionUiController::Show() {
    // Must come before Run, which takes the marker's present place as the start of its sweep.
    ApplyRatio(_startRatio);
    Run();
}

void SuccessfulActionUiController::StopRunTweener() {
    if (_runTweener.IsActive()) _runTweener.Kill(false);
    // IsRunning asks this handle, so it is reset together with the tween.
    _runTweener = engine::Tween();
}

void SuccessfulActionUiController::Run() {
    const float current = CurrentRatio();
    // Only a marker at the upper end turns back to 0; from anywhere else it heads for 1. A start
    // at 0.75 thus goes to 1, then 0, then 1 again. The tolerance is needed because the ratio is
    // computed back from the transform and may miss 1 by a rounding error.
    const float target = std::fabs(current - 1.0f) < 1e-5f ? 0.0f : 1.0f;
    StopRunTweener();
    // Time scales with distance to keep the pace equal: with a run speed of 2, the stretch from
    // 0.75 to 1 takes 0.5 seconds and a full sweep takes 2.
    const float duration = std::fabs(current - target) * _runSpeed;
    if (!(duration > 0)) {
        // A sweep without length would end at once and start the next in the same breath,
        // over and over: the marker jumps to the end and waits there instead.
        engine::Log::Error("SuccessfulActionUiController: " + gameObject()->GetName() +
                           " has no run speed; the marker does not sweep");
        ApplyRatio(target);
        return;
    }
    // The callbacks test this reference, so they do nothing once the controller is gone.
    engine::Ref<SuccessfulActionUiController> self(this);
    _runTweener = engine::Tweens::ToProgress(
                      [self, current, target](float progress) {
                          if (self) self->ApplyRatio(current + (target - current) * progress);
                      },
                      duration)
                      .SetEase(_runEase)
                      .SetUpdate(true)
                      .SetLink(gameObject())
                      .OnComplete([self] {
                          // The marker now stands at the target, so this Run picks the opposite
                          // end.
                          if (self) self->Run();
                      });
}

std::optional<SuccessfulActionInfo> SuccessfulActionUiController::Grade() const {
    if (!_settings) return std::nullopt;
    // With the flag off, the table's limits are compared with the raw value, so they have to be
    // authored as bar positions or degrees, not as ratios.
    return _settings->TypeForRatio(_useRatioForResult ? CurrentRatio() : CurrentValue());
}

std::optional<SuccessfulActionInfo> SuccessfulActionUiController::Stop() {
    // The marker is halted before it is graded and keeps its place, so a later CurrentResult
    // agrees with the grade returned here.
    StopRunTweener();
    return Grade();
}

float SuccessfulActionUiController::CurrentResult() const {
    const auto grade = Grade();
    // Missing settings and a place above all rows both give 0, the same number a row with a zero
    // result would give.
    return grade ? grade->ResultValue : 0.0f;
}

// ---- along a bar ----

void AnchoredPositionSuccessfulActionUiController::Create() {
    // The width is read once, so a later change in the bar's size is not noticed until Create runs
    // again. Without a bar the authored size stays in use.
    if (_arrowRootRect) _rootRectSize = _arrowRootRect->rect().width;
}

float AnchoredPositionSuccessfulActionUiController::CurrentValue() const {
    return _movingTransform ? _movingTransform->anchoredPosition().x : 0.0f;
}

void AnchoredPositionSuccessfulActionUiController::SetCurrentValue(float value) {
    if (!_movingTransform) return;
    // The whole position is read first so that y is kept.
    engine::Vector2 position = _movingTransform->anchoredPosition();
    position.x = value;
    _movingTransform->SetAnchoredPosition(position);
}

float AnchoredPositionSuccessfulActionUiController::CurrentRatio() const {
    // A marker at 150 on a bar 200 wide gives 0.75. A zero width gives 0 in place of a division by
    // zero.
    return _rootRectSize != 0 ? CurrentValue() / _rootRectSize : 0.0f;
}

// ---- through an angle ----

float RotationSuccessfulActionUiController::CurrentValue() const {
    if (!_movingTransform) return 0.0f;
    const float angle = _movingTransform->localEulerAngles().z;
    // The transform reports 0..360; the range may be authored as -45..45. Take the turn of
    // the angle nearest the range's middle.
    const float middle = (_angles.Min + _angles.Max) * 0.5f;
    // For a range of 300..420 the middle is 360. A reported angle of 30 gives (30 - 360) / 360,
    // which rounds to -1, so the result is 30 + 360 = 390. This identifies one angle only while
    // the range spans less than a full turn.
    return angle - 360.0f * std::round((angle - middle) / 360.0f);
}

void RotationSuccessfulActionUiController::SetCurrentValue(float value) {
    if (!_movingTransform) return;
    engine::Vector3 euler = _movingTransform->localEulerAngles();
    // Only z changes; the other two angles are written back as they were read.
    euler.z = value;
    _movingTransform->SetLocalEulerAngles(euler);
}

// This has to reverse ApplyRatio, because Run turns the marker round only when the upper end reads
// back as 1.
float RotationSuccessfulActionUiController::CurrentRatio() const { return _angles.RatioByValue(CurrentValue(), 1.0f); }

QV_REFLECT_ENUM(SuccessfulActionType)
    .Value("None", SuccessfulActionType::None)
    .Value("Perfect", SuccessfulActionType::Perfect)
    .Value("Medium", SuccessfulActionType::Medium)
    .Value("Bad", SuccessfulActionType::Bad);
QV_REFLECT_RECORD(SuccessfulActionInfo)
    .Field("ActionType", &SuccessfulActionInfo::ActionType)
    .Field("MaxRatio", &SuccessfulActionInfo::MaxRatio)
    .Field("ResultValue", &SuccessfulActionInfo::ResultValue);
QV_REFLECT_TYPE(SuccessfulActionSettings, engine::ScriptableObject).Field("actions", &SuccessfulActionSettings::actions);

const engine::TypeRegistration SuccessfulActionUiController::reflection =
    engine::TypeBuilder<SuccessfulActionUiController, engine::Behaviour>()
        .Field("_movingTransform", &SuccessfulActionUiController::_movingTransform)
        .Field("_settings", &SuccessfulActionUiController::_settings)
        .Field("_runSpeed", &SuccessfulActionUiController::_runSpeed)
        .Field("_runEase", &SuccessfulActionUiController::_runEase)
        .Field("_startRatio", &SuccessfulActionUiController::_startRatio)
        .Field("_useRatioForResult", &SuccessfulActionUiController::_useRatioForResult);
// The bar size is registered too, so a meter without a bar rect can have it authored; with one,
// Create overwrites it.
const engine::TypeRegistration AnchoredPositionSuccessfulActionUiController::reflection =
    engine::TypeBuilder<AnchoredPositionSuccessfulActionUiController, SuccessfulActionUiController>()
        .Field("_arrowRootRect", &AnchoredPositionSuccessfulActionUiController::_arrowRootRect)
        .Field("_rootRectSize", &AnchoredPositionSuccessfulActionUiController::_rootRectSize);
const engine::TypeRegistration RotationSuccessfulActionUiController::reflection =
    engine::TypeBuilder<RotationSuccessfulActionUiController, SuccessfulActionUiController>().Field(
        "_angles", &RotationSuccessfulActionUiController::_angles);

} // namespace qv
