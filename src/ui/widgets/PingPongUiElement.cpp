/*
 * Moves a marker across a bar in endlessly repeated sweeps. StartMoving clears earlier tweens,
 * starts one Sweep for each selected axis and lets the completion of one of them call StartMoving
 * again. StopMoving breaks that cycle. Progress works from the marker's actual position and not
 * from the tweens, so it also answers while nothing is moving.
 */
#include "ui/widgets/PingPongUiElement.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

namespace {
float BarSize(const engine::RectTransform& bar, int axis) { return axis == 0 ? bar.rect().width : bar.rect().height; }
} // namespace

engine::Tween PingPongUiElement::Sweep(int axis) {
    const float h = _sizeOffset * 0.5f;
    // Half the offset is kept free at both ends. A bar 200 wide with an offset of 20 gives a path
    // from 10 to 190.
    const float end = BarSize(*_rootRect.Get(), axis) - h;
    engine::RectTransform* target = _target.Get();
    engine::Vector2 position = target->anchoredPosition();
    position[axis] = h;
    target->SetAnchoredPosition(position);
    // Written as a negation so that a NaN duration is caught along with zero and negative ones.
    if (!(_duration > 0)) {
        // A sweep without length would restart every frame: the marker stays at the far end.
        position[axis] = end;
        target->SetAnchoredPosition(position);
        return engine::Tween();
    }
    // The tween step holds a reference it can test, so it does nothing once the marker is gone.
    engine::Ref<engine::RectTransform> ref(target);
    return engine::Tweens::ToProgress(
               [ref, axis, h, end](float progress) {
                   if (!ref) return;
                   engine::Vector2 p = ref->anchoredPosition();
                   p[axis] = h + (end - h) * progress;
                   ref->SetAnchoredPosition(p);
               },
               _duration)
        .SetEase(_curve)
        .SetLink(gameObject());
}

void PingPongUiElement::StartMoving() {
    StopMoving();
    if (!_target || !_rootRect) return;
    if (HasAxis(_axis, VectorAxis::X)) _tweener = Sweep(0);
    if (HasAxis(_axis, VectorAxis::Y)) {
        // With both axes selected, the x sweep moves to the second handle so that StopMoving can
        // still reach it, and the y sweep carries the restart.
        _otherTweener = _tweener;
        _tweener = Sweep(1);
    }
    // No selected axis or no duration leaves an inactive tween; returning here means no restart is
    // hooked up.
    if (!_tweener.IsActive()) return;
    engine::Ref<PingPongUiElement> self(this);
    _tweener.OnComplete([self] {
        // The restart passes through StopMoving, which also ends an x sweep that is still running,
        // so both axes begin the next round together.
        if (self) self->StartMoving();
    });
}

void PingPongUiElement::StopMoving() {
    for (engine::Tween* tween : {&_tweener, &_otherTweener}) {
        if (tween->IsActive()) tween->Kill(false);
        *tween = engine::Tween();
    }
}

float PingPongUiElement::Progress() const {
    if (!_target || !_rootRect) return 0.0f;
    // When both axes are selected, x decides.
    int axis = -1;
    if (HasAxis(_axis, VectorAxis::X))
        axis = 0;
    else if (HasAxis(_axis, VectorAxis::Y))
        axis = 1;
    if (axis < 0) return 1.0f;
    const float span = BarSize(*_rootRect.Get(), axis) - _sizeOffset;
    // A bar exactly as long as the offset leaves no path and would divide by zero.
    if (span == 0) return 0.0f;
    // Reverses the mapping in Sweep: with a bar of 200 and an offset of 20, position 55 gives (55
    // - 10) / 180 = 0.25.
    return (_target->anchoredPosition()[axis] - _sizeOffset * 0.5f) / span;
}

const engine::TypeRegistration PingPongUiElement::reflection =
    engine::TypeBuilder<PingPongUiElement, engine::Behaviour>()
        .Field("_target", &PingPongUiElement::_target)
        .Field("_rootRect", &PingPongUiElement::_rootRect)
        .Field("_sizeOffset", &PingPongUiElement::_sizeOffset)
        .Field("_duration", &PingPongUiElement::_duration)
        .Field("_curve", &PingPongUiElement::_curve)
        .Field("_axis", &PingPongUiElement::_axis);

} // namespace qv
