#pragma once
// Smooths the motion of a transform (and its active children) for a while: each frame every
// target covers only a fraction of the change other code made to its pose, so a sudden jump
// becomes an exponential glide. Idle (disabled) until Interpolate, and again when time runs out.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class Transform;
} // namespace engine

namespace qv {

class TransformInterpolator : public engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    void Interpolate();
    void Interpolate(float minTime);
    void Disable() { SetEnabled(false); }
    void Fill();
    void Refresh();

    void SetFactors(float position, float rotation) {
        _interpolatePositionFactor = position;
        _interpolateRotationFactor = rotation;
    }
    float TimeLeft() const { return _time; }

private:
    static const engine::TypeRegistration reflection;
    float _defaultInterpolateTime = 1;
    bool _shouldInterpolateChildTransforms = true;
    float _interpolatePositionFactor = 1;
    float _interpolateRotationFactor = 1;
    std::vector<engine::Ref<engine::Transform>> _targetTransforms;
    std::vector<engine::Vector3> _positions;
    std::vector<engine::Quaternion> _rotations;
    float _time = 0;
};

} // namespace qv
