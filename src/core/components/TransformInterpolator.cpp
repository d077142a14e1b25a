/*
 * Blends each target's local pose from the last recorded one towards the pose other code has set.
 * Interpolate sets the time left, enables the component and has Fill record the starting poses;
 * LateUpdate then blends, writes and records until the time is used up. Targets, positions and
 * rotations match by index. Refresh rebuilds only the targets, so Fill must follow it before new
 * targets blend from their own poses.
 */
#include "core/components/TransformInterpolator.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void TransformInterpolator::Awake() { SetEnabled(false); }

void TransformInterpolator::Interpolate() { Interpolate(_defaultInterpolateTime); }

void TransformInterpolator::Interpolate(float minTime) {
    _time = minTime;
    SetEnabled(true);
    Fill();
}

void TransformInterpolator::Fill() {
    _positions.clear();
    _rotations.clear();
    for (const auto& target : _targetTransforms) {
        engine::Transform* t = target.Get();
        _positions.push_back(t ? t->localPosition() : engine::Vector3(0));
        // A destroyed target still gets an entry, so later indexes keep matching.
        _rotations.push_back(t ? t->localRotation() : engine::Quaternion(1, 0, 0, 0));
    }
}

void TransformInterpolator::Refresh() {
    _targetTransforms.clear();
    _targetTransforms.emplace_back(transform());
    if (!_shouldInterpolateChildTransforms) return;
    gameObject()->VisitDepthFirst(
        [this](const engine::GameObject* go) {
            // The own transform is already first in the list; a second entry would blend it twice
            // per frame.
            if (go != gameObject()) _targetTransforms.emplace_back(go->transform());
            return true;
        },
        false);
}

void TransformInterpolator::LateUpdate() {
    _time -= engine::Time::deltaTime();
    const float positionFactor = std::clamp(_interpolatePositionFactor, 0.f, 1.f);
    // The records may be shorter than the targets when Refresh ran after the last Fill.
    const std::size_t count = std::min({_targetTransforms.size(), _positions.size(), _rotations.size()});
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* t = _targetTransforms[i].Get();
        if (!t) continue;
        // With a record of 0, a new value of 10 and factor 0.25 this gives 2.5, and 4.375 next
        // frame if other code sets 10 again. Factor 1 follows the new value at once.
        const engine::Vector3 position = _positions[i] + (t->localPosition() - _positions[i]) * positionFactor;
        const engine::Quaternion rotation = engine::math::Slerp(_rotations[i], t->localRotation(), _interpolateRotationFactor);
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        _positions[i] = position;
        _rotations[i] = rotation;
    }
    // Tested after blending, so the frame that uses up the time is still smoothed.
    if (_time < 0) SetEnabled(false);
}

const engine::TypeRegistration TransformInterpolator::reflection =
    engine::TypeBuilder<TransformInterpolator, engine::Behaviour>()
        .Field("_defaultInterpolateTime", &TransformInterpolator::_defaultInterpolateTime)
        .Field("_shouldInterpolateChildTransforms", &TransformInterpolator::_shouldInterpolateChildTransforms)
        .Field("_interpolatePositionFactor", &TransformInterpolator::_interpolatePositionFactor)
        .Field("_interpolateRotationFactor", &TransformInterpolator::_interpolateRotationFactor)
        .Field("_targetTransforms", &TransformInterpolator::_targetTransforms);

} // namespace qv
