/*
 * Animates or sets the size delta of a rect. The constructor finds the rect and may then measure
 * it, storing the result in the settings, so later calls to Value return the measured size.
 * Measuring happens once per animation object; SetTarget by itself only swaps the rect.
 */
#include "ui/tweens/transform/SizeDeltaUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> SizeDeltaUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<SizeDeltaUiAnimationTween>(Self<SizeDeltaUiTweenSettings>(), target);
}

SizeDeltaUiAnimationTween::SizeDeltaUiAnimationTween(std::shared_ptr<SizeDeltaUiTweenSettings> settings,
                                                     engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
    // Also guards the code below, which uses target directly: a null target never yields a rect.
    if (!_rect) return;
    const AnimationTargetValueType fitterType = _settings->ContentSizeFitterSizeType;
    if (fitterType != AnimationTargetValueType::None) {
        _contentSizeFitter = target->GetComponent<CustomContentSizeFitter>();
        if (_contentSizeFitter) {
            // The order matters: the fitter is refreshed first so that the rect has its fitted
            // size, then switched off so that it doesn't compete with the tween, and only then is
            // the size read.
            _contentSizeFitter->SetDirty(true);
            _contentSizeFitter->Refresh();
            _contentSizeFitter->SetEnabled(false);
            const engine::Vector2 fitted = _rect->sizeDelta();
            // A fitted size of (200, 80) with type Target replaces EndValue, so showing animates
            // to (200, 80) whatever was configured there.
            if (fitterType == AnimationTargetValueType::Target) _settings->EndValue = fitted;
            else _settings->StartValue = fitted;
        }
    }
    // Comes after the fitter step, so if a fitter ran, this reads the size it left.
    if (_settings->IsStartFromRect) _settings->StartValue = _rect->sizeDelta();
}

void SizeDeltaUiAnimationTween::SetTarget(engine::GameObject* target) {
    _rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!_rect) LogMissingTweenComponent("SizeDeltaUiAnimationTween", target, "rect transform");
}

engine::Tween SizeDeltaUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    engine::Tween tween = UiTweenValue<engine::Vector2>(
        _rect.Get(), [](engine::RectTransform& r) { return r.sizeDelta(); },
        [](engine::RectTransform& r, engine::Vector2 v) { r.SetSizeDelta(v); }, _settings->Value(type),
        _settings->GetDuration(type));
    // An empty tween goes back as it is, without the callback or the parameters.
    if (!tween) return tween;
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void SizeDeltaUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (_rect) _rect->SetSizeDelta(_settings->Value(type));
}

QV_REFLECT_TYPE(SizeDeltaUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &SizeDeltaUiTweenSettings::StartValue)
    .Field("IsStartFromRect", &SizeDeltaUiTweenSettings::IsStartFromRect)
    .Field("EndValue", &SizeDeltaUiTweenSettings::EndValue)
    .Field("ContentSizeFitterSizeType", &SizeDeltaUiTweenSettings::ContentSizeFitterSizeType);

} // namespace qv
