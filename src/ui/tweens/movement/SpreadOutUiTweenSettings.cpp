/*
 * Moves an element's anchored position by a random offset. Animate adds the offset to where the
 * element is at that moment, fixes the goal and tweens toward it. The earlier spot is not kept, so
 * repeated plays wander on from wherever the element was left. The type affects the duration and
 * the tween parameters, not the goal.
 */
#include "ui/tweens/movement/SpreadOutUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> AnchoredSpreadOutUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<AnchoredSpreadOutUiAnimationTween>(Self<SpreadOutUiTweenSettings>(), target);
}

AnchoredSpreadOutUiAnimationTween::AnchoredSpreadOutUiAnimationTween(std::shared_ptr<SpreadOutUiTweenSettings> settings,
                                                                     engine::GameObject* target)
    : SpreadOutUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

void AnchoredSpreadOutUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    _targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!_targetRect) LogMissingTweenComponent("AnchoredSpreadOutUiAnimationTween", target, "rect transform");
}

engine::Tween AnchoredSpreadOutUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_targetRect) return engine::Tween();
    const engine::Vector2 here = _targetRect->anchoredPosition();
    // insideUnitCircle gives a point at most 1 from the centre, so the drawn radius is the
    // furthest this play can go. From (100, 50), with the point (0.6, -0.5) and a radius of 40,
    // the offset is (24, -20) and the goal (124, 30).
    const engine::Vector2 offset = engine::Random::insideUnitCircle() * _settings->Radius.RandomValue();
    const engine::Vector2 goal = here + offset;
    // Captured by copy in place of this, so the running tween does not need the object that made
    // it.
    engine::Ref<engine::RectTransform> rect = _targetRect;
    // Runs on Vector3 although an anchored position has two axes; z is 0 at both ends and dropped
    // on each write.
    engine::Tween tween = engine::Tweens::To<engine::Vector3>(
                              [rect]() {
                                  const engine::Vector2 p = rect ? rect->anchoredPosition() : engine::Vector2(0);
                                  return engine::Vector3(p.x, p.y, 0);
                              },
                              [rect](engine::Vector3 p) {
                                  if (rect) rect->SetAnchoredPosition({p.x, p.y});
                              },
                              engine::Vector3(goal.x, goal.y, 0), _settings->GetDuration(type))
                              .SetTarget(rect.Get())
                              .SetLink(rect.Get());
    tween.SetOptions(static_cast<engine::AxisConstraint>(_settings->AxisConstraint), false);
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

QV_REFLECT_TYPE(SpreadOutUiTweenSettings, UiTweenSettings)
    .Field("Radius", &SpreadOutUiTweenSettings::Radius)
    .Field("AxisConstraint", &SpreadOutUiTweenSettings::AxisConstraint);
QV_REFLECT_TYPE(AnchoredSpreadOutUiTweenSettings, SpreadOutUiTweenSettings);

} // namespace qv
