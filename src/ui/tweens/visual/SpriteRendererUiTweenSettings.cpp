/*
 * Drives a sprite renderer's colour to the one its settings give for the requested value type,
 * either over time or at once. The settings create the tween, whose constructor looks up the
 * renderer on the target object. Animate and ForceSetTargetValue both work on that stored
 * reference, so calling SetTarget again redirects later calls to another object.
 */
#include "ui/tweens/visual/SpriteRendererUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> SpriteRendererUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<SpriteRendererUiAnimationTween>(Self<SpriteRendererUiTweenSettings>(), target);
}

SpriteRendererUiAnimationTween::SpriteRendererUiAnimationTween(std::shared_ptr<SpriteRendererUiTweenSettings> settings,
                                                               engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void SpriteRendererUiAnimationTween::SetTarget(engine::GameObject* target) {
    // A null target and an object without the component both leave the reference empty. The
    // problem is logged here once per call, and the other methods have to cope with the empty
    // reference.
    _spriteRenderer = target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!_spriteRenderer) LogMissingTweenComponent("SpriteRendererUiAnimationTween", target, "sprite renderer");
}

engine::Tween SpriteRendererUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    engine::Tween tween = UiTweenValue<engine::Color>(
        _spriteRenderer.Get(), [](engine::SpriteRenderer& r) { return r.color; },
        [](engine::SpriteRenderer& r, engine::Color c) { r.color = c; }, _settings->Value(type), _settings->GetDuration(type));
    // An empty tween is returned before anything is attached to it, so in that case the callback
    // is dropped, not run.
    if (!tween) return tween;
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void SpriteRendererUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    // Writes the colour directly, with no tween and no duration, and leaves a running tween alone.
    if (_spriteRenderer) _spriteRenderer->color = _settings->Value(type);
}

QV_REFLECT_TYPE(SpriteRendererUiTweenSettings, UiTweenSettings)
    .Field("StartColor", &SpriteRendererUiTweenSettings::StartColor)
    .Field("EndColor", &SpriteRendererUiTweenSettings::EndColor);

} // namespace qv
