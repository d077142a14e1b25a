#pragma once
// A marker that sweeps across a bar along x and/or y, restarting from the near end after each
// sweep (a back-and-forth motion comes from the ease curve).

#include "core/math/VectorAxis.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class PingPongUiElement : public engine::Behaviour {
public:
    void StartMoving();
    void StopMoving();
    void OnDestroy() override { StopMoving(); }
    // Where the marker is along the first selected axis, 0 to 1; 1 when no axis is selected.
    float Progress() const;

    // Authored data.
    engine::Ref<engine::RectTransform> _target;
    engine::Ref<engine::RectTransform> _rootRect;
    float _sizeOffset = 0;
    float _duration = 0;
    engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    VectorAxis _axis = VectorAxis::X;

private:
    static const engine::TypeRegistration reflection;
    engine::Tween Sweep(int axis);
    engine::Tween _tweener;
    engine::Tween _otherTweener;
};

} // namespace qv
