/*
 * Turns the settings into a delayed call that runs only the completion callback; the tween keeps
 * no target and has no value to force.
 */
#include "ui/tweens/DelayUiTweenSettings.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> DelayUiTweenSettings::TweenImplementation(engine::GameObject*) {
    return std::make_shared<DelayUiAnimationTween>(Self<DelayUiTweenSettings>());
}

DelayUiAnimationTween::DelayUiAnimationTween(std::shared_ptr<DelayUiTweenSettings> settings)
    : UiAnimationTweenBase(std::move(settings)) {}

engine::Tween DelayUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    engine::Tween tween = engine::Tweens::DelayedCall(_settings->GetDuration(type), std::move(callback), true);
    // Adds the delay before the wait: a delay of 0.5 and a duration of 1 run the callback after
    // 1.5.
    _settings->SetTweenParams(tween, type);
    return tween;
}

QV_REFLECT_TYPE(DelayUiTweenSettings, UiTweenSettings);

} // namespace qv
