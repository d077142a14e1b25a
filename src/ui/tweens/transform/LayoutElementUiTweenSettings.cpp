/*
 * Plays and forces the flexible height or width of a layout element. Each concrete settings type
 * makes its matching animation, whose constructor looks up the element through SetTarget. The
 * shared base then does both the animated and the forced change, and reaches the real field only
 * through CurrentValue and SetValue, which the height and width classes supply. Until SetTarget
 * has found an element, neither change has an effect.
 */
#include "ui/tweens/transform/LayoutElementUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/layout/LayoutElement.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> FlexHeightLEUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<FlexHeightLEUiAnimationTween>(Self<LayoutElementUiTweenSettings>(), target);
}

std::shared_ptr<IUiAnimationTween> FlexWidthLEUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<FlexWidthLEUiAnimationTween>(Self<LayoutElementUiTweenSettings>(), target);
}

LayoutElementUiAnimationTween::LayoutElementUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings)
    : UiAnimationTweenBase(std::move(settings)) {}

// A null target, or one without a layout element, clears any earlier element as well; later plays
// and writes then do nothing.
void LayoutElementUiAnimationTween::SetTarget(engine::GameObject* target) {
    _layoutElement = target ? target->GetComponent<engine::LayoutElement>() : nullptr;
    if (!_layoutElement) LogMissingTweenComponent("LayoutElementUiAnimationTween", target, "layout element");
}

engine::Tween LayoutElementUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // The callback is dropped here without being called, so a caller can't count on it when there
    // is no element.
    if (!_layoutElement) return engine::Tween();
    // The closures below hold a weak handle, so a running tween doesn't keep this object alive.
    // The handle is usable only once a shared_ptr owns the object, so Animate can't be called from
    // a constructor.
    std::weak_ptr<IUiAnimationTween> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<LayoutElementUiAnimationTween>(weak.lock()); };
    // Once the object is gone the getter reports 0 and the setter does nothing.
    engine::Tween tween = engine::Tweens::To<float>([self]() { auto me = self(); return me ? me->CurrentValue() : 0.0f; },
                                                    [self](float v) { if (auto me = self()) me->SetValue(v); },
                                                    _settings->Value(type), _settings->GetDuration(type))
                              .SetTarget(_layoutElement.Get())
                              .SetLink(_layoutElement.Get());
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

// Needs no check of its own for a missing element, as both versions of SetValue make it.
void LayoutElementUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) { SetValue(_settings->Value(type)); }

FlexHeightLEUiAnimationTween::FlexHeightLEUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings,
                                                           engine::GameObject* target)
    : LayoutElementUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

float FlexHeightLEUiAnimationTween::CurrentValue() const { return _layoutElement ? _layoutElement->flexibleHeight : 0.0f; }

void FlexHeightLEUiAnimationTween::SetValue(float value) {
    if (!_layoutElement) return;
    _layoutElement->flexibleHeight = value;
    // The line above is a plain field write, so the element is told of the change separately, on
    // every tween step.
    _layoutElement->SetDirty();
}

FlexWidthLEUiAnimationTween::FlexWidthLEUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings,
                                                         engine::GameObject* target)
    : LayoutElementUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

float FlexWidthLEUiAnimationTween::CurrentValue() const { return _layoutElement ? _layoutElement->flexibleWidth : 0.0f; }

void FlexWidthLEUiAnimationTween::SetValue(float value) {
    if (!_layoutElement) return;
    _layoutElement->flexibleWidth = value;
    _layoutElement->SetDirty();
}

QV_REFLECT_TYPE(LayoutElementUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &LayoutElementUiTweenSettings::StartValue)
    .Field("EndValue", &LayoutElementUiTweenSettings::EndValue);
QV_REFLECT_TYPE(FlexHeightLEUiTweenSettings, LayoutElementUiTweenSettings);
QV_REFLECT_TYPE(FlexWidthLEUiTweenSettings, LayoutElementUiTweenSettings);

} // namespace qv
