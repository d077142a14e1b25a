/*
 * Plays or forces a move to the world position of a scene point. GetResult picks the point for the
 * asked type; Animate reads its position once to build the tween, while forcing writes it straight
 * to the target.
 */
#include "ui/tweens/movement/PointMoveUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> PointMoveUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<PointMoveUiAnimationTween>(Self<PointUiTweenSettings>(), target);
}

void PointUiAnimationTween::SetTarget(engine::GameObject* target) {
    _target = target ? target->transform() : nullptr;
    if (!_target) LogMissingTweenComponent("PointUiAnimationTween", target, "transform");
}

PointMoveUiAnimationTween::PointMoveUiAnimationTween(std::shared_ptr<PointUiTweenSettings> settings, engine::GameObject* target)
    : PointUiAnimationTween(std::move(settings)) {
    // The base constructor leaves the target unset, so without this call plays would return an
    // empty tween until someone called SetTarget.
    SetTarget(target);
}

engine::Tween PointMoveUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    engine::Transform* point = GetResult(type);
    // A missing target returns quietly, since SetTarget already logged it; only a missing point is
    // reported here. Either way the callback is not called.
    if (!_target) return engine::Tween();
    if (!point) {
        engine::Log::Error("PointMoveUiAnimationTween: no point set for the move; the tween is skipped");
        return engine::Tween();
    }
    engine::Tween tween = engine::TweenMove(_target.Get(), point->position(), _settings->GetDuration(type));
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

// Does nothing when either side is missing, and unlike Animate does not log it.
void PointMoveUiAnimationTween::ForceSetTargetValue(engine::Transform* point) {
    if (_target && point) _target->SetPosition(point->position());
}

QV_REFLECT_TYPE(PointUiTweenSettings, UiTweenSettings)
    .Field("StartPoint", &PointUiTweenSettings::StartPoint)
    .Field("EndPoint", &PointUiTweenSettings::EndPoint);
QV_REFLECT_TYPE(PointMoveUiTweenSettings, PointUiTweenSettings);

} // namespace qv
