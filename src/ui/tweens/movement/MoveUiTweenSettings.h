#pragma once
// Moves between a hidden and a shown position: an element's anchored position, a transform's
// world or local position, or a world position along a Bezier curve. An axis mask (x 2, y 4,
// z 8) limits which axes move and which a force writes.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class RectTransform;
}

namespace qv {

class MoveUiTweenSettings : public UiTweenSettings {
public:
    engine::Vector3 StartValue{0};
    // Authored alongside; the moves take their shown position from EndValue regardless.
    bool IsEndValueEqualsCurrent = true;
    engine::Vector3 EndValue{0};
    int AxisConstraint = 14;
};

class AnchoredMoveUiTweenSettings : public MoveUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class WorldMoveUiTweenSettings : public MoveUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class LocalMoveUiTweenSettings : public MoveUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class MoveUiAnimationTween : public UiAnimationTweenBase<MoveUiTweenSettings> {
public:
    MoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings);
    void SetTarget(engine::GameObject* target) override;
    // Writes the value of the type on the masked axes; the others keep their current value.
    void ForceSetTargetValue(AnimationTargetValueType type) override;

    virtual engine::Vector3 GetPosition() const = 0;
    virtual void ForceSetPosition(engine::Vector3 position) = 0;
    engine::Vector3 GetTargetValueByType(AnimationTargetValueType type) const {
        return type == AnimationTargetValueType::Start ? _settings->StartValue : _settings->EndValue;
    }

protected:
    // A position tween from the current position with the mask as axis constraint.
    engine::Tween MoveTween(AnimationTargetValueType type, std::function<void()> callback);
    virtual bool HasTarget() const { return static_cast<bool>(_animateObject); }

    engine::Ref<engine::GameObject> _animateObject;
};

class AnchoredMoveUiAnimationTween : public MoveUiAnimationTween {
public:
    AnchoredMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings, engine::GameObject* target);
    void SetTarget(engine::GameObject* target) override;
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    engine::Vector3 GetPosition() const override;
    void ForceSetPosition(engine::Vector3 position) override;

protected:
    bool HasTarget() const override { return static_cast<bool>(_targetRect); }

private:
    engine::Ref<engine::RectTransform> _targetRect;
};

class WorldMoveUiAnimationTween : public MoveUiAnimationTween {
public:
    WorldMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    engine::Vector3 GetPosition() const override;
    void ForceSetPosition(engine::Vector3 position) override;
};

class LocalMoveUiAnimationTween : public MoveUiAnimationTween {
public:
    LocalMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    engine::Vector3 GetPosition() const override;
    void ForceSetPosition(engine::Vector3 position) override;
};

} // namespace qv
