/*
 * Holds the rules that tween settings share: whether a direction plays, which timing it uses and
 * how both reach a built tween. Animate implementations pass their new tween to SetTweenParams,
 * which takes delay, clock and easing from the settings at that moment, so a later edit affects
 * the next build and not this tween.
 */
#include "ui/tweens/UiTweenSettings.h"

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Easing 0 means off only in this check; SetEase given 0 applies the curve, so a caller that must
// respect the switch asks here first.
bool UiTweenSettings::CanPlay(AnimationTargetValueType type) const {
    switch (type) {
    case AnimationTargetValueType::Target: return Ease != UiEaseTable::Unset;
    case AnimationTargetValueType::Start: return HideEase != UiEaseTable::Unset;
    default: return false;
    }
}

float UiTweenSettings::GetDuration(AnimationTargetValueType type) const {
    if (type == AnimationTargetValueType::Target) return Duration;
    // Zero is a real hide value and only a negative one falls back: with Duration 0.5, a
    // HideDuration of -1 gives 0.5 and one of 0 gives 0. None takes this path too.
    return HideDuration >= 0 ? HideDuration : Duration;
}

float UiTweenSettings::GetDelay(AnimationTargetValueType type) const {
    if (type == AnimationTargetValueType::Target) return Delay;
    return HideDelay >= 0 ? HideDelay : Delay;
}

void UiTweenSettings::SetTweenParams(engine::Tween& tween, AnimationTargetValueType type) const {
    tween.SetDelay(GetDelay(type));
    tween.SetUpdate(IsUnscaled);
    if (type == AnimationTargetValueType::Target) SetEase(tween, Ease, Curve);
    else if (type == AnimationTargetValueType::Start) SetEase(tween, HideEase, HideCurve);
}

void UiTweenSettings::SetEase(engine::Tween& tween, int ease, const engine::AnimationCurve& curve) {
    if (const auto standard = UiEaseTable::StandardEase(ease)) {
        tween.SetEase(*standard);
        return;
    }
    // 0 and 37 are known and reach the curve silently; -1 or 38 is logged first.
    if (!UiEaseTable::IsKnown(ease))
        engine::Log::Error("UiTweenSettings: unknown easing identifier " + std::to_string(ease) + ", the curve is used");
    tween.SetEase(curve);
}

void LogMissingTweenComponent(const char* pair, const engine::GameObject* target, const char* component) {
    // A null target is reported as "no target", so callers may pass the pointer unchecked.
    engine::Log::Error(std::string(pair) + ": " + (target ? "'" + target->GetName() + "'" : std::string("no target")) +
                       " has no " + component + "; the tween is skipped");
}

QV_REFLECT_ENUM(AnimationTargetValueType)
    .Value("None", AnimationTargetValueType::None)
    .Value("Target", AnimationTargetValueType::Target)
    .Value("Start", AnimationTargetValueType::Start);

QV_REFLECT_ENUM(TweenSequenceType)
    .Value("None", TweenSequenceType::None)
    .Value("Parallel", TweenSequenceType::Parallel)
    .Value("Successively", TweenSequenceType::Successively);

// The owner handle is left out of the record, since AdoptOwner sets it at run time.
QV_REFLECT_RECORD(UiTweenSettings)
    .Field("Duration", &UiTweenSettings::Duration)
    .Field("Delay", &UiTweenSettings::Delay)
    .Field("Ease", &UiTweenSettings::Ease)
    .Field("Curve", &UiTweenSettings::Curve)
    .Field("HideDuration", &UiTweenSettings::HideDuration)
    .Field("HideDelay", &UiTweenSettings::HideDelay)
    .Field("HideEase", &UiTweenSettings::HideEase)
    .Field("HideCurve", &UiTweenSettings::HideCurve)
    .Field("SequenceType", &UiTweenSettings::SequenceType)
    .Field("IsUnscaled", &UiTweenSettings::IsUnscaled)
    .Field("IsResetOnStart", &UiTweenSettings::IsResetOnStart)
    .Field("Target", &UiTweenSettings::Target);

} // namespace qv
