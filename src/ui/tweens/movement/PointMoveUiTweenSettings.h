/*
 * Splits a move between scene points into a general part and the move itself. The base settings
 * hold the two points, and the base tween stores the target's transform and picks a point by type.
 * The subclass supplies the play and the write for a given point.
 */
#pragma once
// Moves the target between two points of the scene: to wherever the chosen point is when the
// play starts, or there at once when forced.

#include "platform/engine/objects/Object.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class Transform;
}

namespace qv {

class PointUiTweenSettings : public UiTweenSettings {
public:
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
};

class PointMoveUiTweenSettings : public PointUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class PointUiAnimationTween : public UiAnimationTweenBase<PointUiTweenSettings> {
public:
    explicit PointUiAnimationTween(std::shared_ptr<PointUiTweenSettings> settings) : UiAnimationTweenBase(std::move(settings)) {}
    void SetTarget(engine::GameObject* target) override;
    // GetResult returns a Transform pointer, so overload resolution picks the pure virtual below
    // and this does not call itself.
    void ForceSetTargetValue(AnimationTargetValueType type) override { ForceSetTargetValue(GetResult(type)); }
    virtual void ForceSetTargetValue(engine::Transform* point) = 0;
    // Any type other than Start picks EndPoint. The result is null when that point is not set, so
    // callers have to check it.
    engine::Transform* GetResult(AnimationTargetValueType type) const {
        return (type == AnimationTargetValueType::Start ? _settings->StartPoint : _settings->EndPoint).Get();
    }

protected:
    engine::Ref<engine::Transform> _target;
};

class PointMoveUiAnimationTween : public PointUiAnimationTween {
public:
    PointMoveUiAnimationTween(std::shared_ptr<PointUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    using PointUiAnimationTween::ForceSetTargetValue;
    // Overriding one overload would hide the other by name; the using line above keeps the by-type
    // version callable on this class.
    void ForceSetTargetValue(engine::Transform* point) override;
};

} // namespace qv
