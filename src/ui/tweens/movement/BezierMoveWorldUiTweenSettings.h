#pragma once
// A world move along a quadratic Bezier curve whose middle point lies at a fraction of the way
// from the start value to the end value (the same point in both directions), lifted by a
// height rule per direction.

#include "core/math/curves/BezierDataInfo.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"

namespace qv {

class BezierMoveWorldUiTweenSettings : public MoveUiTweenSettings {
public:
    float MiddlePointRatio = 0.5f;
    int PointsAmount = 20;
    BezierDataHeightInfo HeightInfoShow = BezierDataHeightInfo::Default;
    BezierDataHeightInfo HeightInfoHide = BezierDataHeightInfo::Default;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    // The curve a play of `type` follows, from its first to its last point.
    BezierDataInfo Curve(AnimationTargetValueType type) const;
};

class BezierMoveWorldUiAnimationTween : public WorldMoveUiAnimationTween {
public:
    BezierMoveWorldUiAnimationTween(std::shared_ptr<BezierMoveWorldUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;

private:
    std::shared_ptr<BezierMoveWorldUiTweenSettings> _bezierMoveSettings;
};

} // namespace qv
