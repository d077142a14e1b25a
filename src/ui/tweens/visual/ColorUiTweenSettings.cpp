/*
 * Animates or sets the colour of the UI graphic on a target. The settings create the animation,
 * whose constructor finds the graphic through SetTarget. Both a play and a forced change then take
 * their colour from Value.
 */
#include "ui/tweens/visual/ColorUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Graphic.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> ColorUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<ColorUiAnimationTween>(Self<ColorUiTweenSettings>(), target);
}

ColorUiAnimationTween::ColorUiAnimationTween(std::shared_ptr<ColorUiTweenSettings> settings, engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void ColorUiAnimationTween::SetTarget(engine::GameObject* target) {
    // A failed lookup replaces the earlier graphic with an empty handle, so the old one is no
    // longer coloured.
    _graphics = target ? target->GetComponent<engine::Graphic>() : nullptr;
    if (!_graphics) LogMissingTweenComponent("ColorUiAnimationTween", target, "UI graphic");
}

engine::Tween ColorUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // Only the goal comes from the settings; the current colour is read from the graphic, alpha
    // included, so a fade can be part of the change.
    engine::Tween tween = UiTweenValue<engine::Color>(
        _graphics.Get(), [](engine::Graphic& g) { return g.color; }, [](engine::Graphic& g, engine::Color c) { g.color = c; },
        _settings->Value(type), _settings->GetDuration(type));
    if (!tween) return tween;
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void ColorUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (_graphics) _graphics->color = _settings->Value(type);
}

QV_REFLECT_TYPE(ColorUiTweenSettings, UiTweenSettings)
    .Field("StartColor", &ColorUiTweenSettings::StartColor)
    .Field("EndColor", &ColorUiTweenSettings::EndColor);

} // namespace qv
