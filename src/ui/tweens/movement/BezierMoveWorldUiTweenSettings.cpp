/*
 * Plays a world move along sampled points of a curve. Animate has the settings build the curve for
 * the asked direction, turns it into a list of points and hands that list to a path tween. Target
 * handling, position access and forcing are inherited from the world move, so only the playing
 * differs.
 */
#include "ui/tweens/movement/BezierMoveWorldUiTweenSettings.h"

#include "core/math/curves/BezierUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> BezierMoveWorldUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<BezierMoveWorldUiAnimationTween>(Self<BezierMoveWorldUiTweenSettings>(), target);
}

BezierDataInfo BezierMoveWorldUiTweenSettings::Curve(AnimationTargetValueType type) const {
    const bool show = type == AnimationTargetValueType::Target;
    BezierDataInfo info;
    info.Point1 = show ? StartValue : EndValue;
    info.Point3 = show ? EndValue : StartValue;
    // The ratio counts from StartValue, so a hide, which runs the other way, takes the rest of it.
    // With 0.25 between x 0 and x 100, a show gives 0 + 0.25 * 100 = 25 and a hide 100 + 0.75 * (0
    // - 100) = 25.
    const float r = show ? MiddlePointRatio : 1.0f - MiddlePointRatio;
    info.Point2 = info.Point1 + r * (info.Point3 - info.Point1);
    // Has to follow the assignment of Point2, which would otherwise overwrite the lifted middle
    // point.
    info.ApplyHeight(show ? HeightInfoShow : HeightInfoHide);
    info.Amount = PointsAmount;
    return info;
}

// The base gets a copy of the pointer before the member takes it by move; bases are initialised
// first, so the move cannot empty what the base receives.
BezierMoveWorldUiAnimationTween::BezierMoveWorldUiAnimationTween(std::shared_ptr<BezierMoveWorldUiTweenSettings> settings,
                                                                 engine::GameObject* target)
    : WorldMoveUiAnimationTween(settings, target), _bezierMoveSettings(std::move(settings)) {}

engine::Tween BezierMoveWorldUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_animateObject) return engine::Tween();
    std::vector<engine::Vector3> points = BezierUtils::GetPoints(_bezierMoveSettings->Curve(type), 1.1f);
    engine::Tween tween = engine::TweenPath(_animateObject->transform(), std::move(points),
                                            _bezierMoveSettings->GetDuration(type), engine::PathType::Linear, 10);
    if (callback) tween.OnComplete(std::move(callback));
    _bezierMoveSettings->SetTweenParams(tween, type);
    return tween;
}

QV_REFLECT_ENUM(BezierMiddlePointHeightType)
    .Value("None", BezierMiddlePointHeightType::None)
    .Value("AddUp", BezierMiddlePointHeightType::AddUp)
    .Value("AddYToStart", BezierMiddlePointHeightType::AddYToStart)
    .Value("AddYToEnd", BezierMiddlePointHeightType::AddYToEnd)
    .Value("ResetY", BezierMiddlePointHeightType::ResetY);
QV_REFLECT_RECORD(BezierDataHeightInfo)
    .Field("Type", &BezierDataHeightInfo::Type)
    .Field("Height", &BezierDataHeightInfo::Height);

QV_REFLECT_TYPE(BezierMoveWorldUiTweenSettings, MoveUiTweenSettings)
    .Field("MiddlePointRatio", &BezierMoveWorldUiTweenSettings::MiddlePointRatio)
    .Field("PointsAmount", &BezierMoveWorldUiTweenSettings::PointsAmount)
    .Field("HeightInfoShow", &BezierMoveWorldUiTweenSettings::HeightInfoShow)
    .Field("HeightInfoHide", &BezierMoveWorldUiTweenSettings::HeightInfoHide);

} // namespace qv
