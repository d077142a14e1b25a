/*
 * Animates or sets the fill amount of the image on a target. The settings create the animation,
 * its constructor finds the image through SetTarget, and Value supplies the goal for both a play
 * and a forced change.
 */
#include "ui/tweens/visual/FillAmountUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> FillAmountUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<FillAmountUiAnimationTween>(Self<FillAmountUiTweenSettings>(), target);
}

FillAmountUiAnimationTween::FillAmountUiAnimationTween(std::shared_ptr<FillAmountUiTweenSettings> settings,
                                                       engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void FillAmountUiAnimationTween::SetTarget(engine::GameObject* target) {
    _image = target ? target->GetComponent<engine::Image>() : nullptr;
    if (!_image) LogMissingTweenComponent("FillAmountUiAnimationTween", target, "image");
}

engine::Tween FillAmountUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // The amount is read from the field but written through SetFillAmount. The start isn't taken
    // from the settings: an image at 0.4 that is asked for Target with the default EndValue goes
    // from 0.4 to 1.
    engine::Tween tween = UiTweenValue<float>(
        _image.Get(), [](engine::Image& i) { return i.fillAmount; }, [](engine::Image& i, float v) { i.SetFillAmount(v); },
        _settings->Value(type), _settings->GetDuration(type));
    // With an empty tween there is nothing to complete, so the callback is left unattached.
    if (!tween) return tween;
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void FillAmountUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (_image) _image->SetFillAmount(_settings->Value(type));
}

QV_REFLECT_TYPE(FillAmountUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &FillAmountUiTweenSettings::StartValue)
    .Field("EndValue", &FillAmountUiTweenSettings::EndValue);

} // namespace qv
