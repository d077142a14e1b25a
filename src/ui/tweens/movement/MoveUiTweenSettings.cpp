/*
 * Moves an object to one of two authored positions, with one concrete tween per kind of position.
 * Their Animate forwards to the shared MoveTween, which reads and writes through the virtual
 * GetPosition and ForceSetPosition; forcing uses the same pair to write at once. Each concrete
 * constructor calls SetTarget, and while no usable target is held, plays return an empty tween and
 * forces do nothing.
 */
#include "ui/tweens/movement/MoveUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> AnchoredMoveUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<AnchoredMoveUiAnimationTween>(Self<MoveUiTweenSettings>(), target);
}

std::shared_ptr<IUiAnimationTween> WorldMoveUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<WorldMoveUiAnimationTween>(Self<MoveUiTweenSettings>(), target);
}

std::shared_ptr<IUiAnimationTween> LocalMoveUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<LocalMoveUiAnimationTween>(Self<MoveUiTweenSettings>(), target);
}

MoveUiAnimationTween::MoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings)
    : UiAnimationTweenBase(std::move(settings)) {}

// A null target is stored as well as logged, so it clears the previous one.
void MoveUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    if (!target) LogMissingTweenComponent("MoveUiAnimationTween", target, "transform");
}

void MoveUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (!HasTarget()) return;
    engine::Vector3 p = GetPosition();
    const engine::Vector3 value = GetTargetValueByType(type);
    const int mask = _settings->AxisConstraint;
    // 2 << axis gives 2, 4 and 8 for x, y and z. A mask of 6 (2 + 4) replaces x and y and leaves
    // the z read above; the default 14 replaces all three.
    for (int axis = 0; axis < 3; ++axis)
        if (mask & (2 << axis)) p[axis] = value[axis];
    ForceSetPosition(p);
}

// Without a target the callback is dropped and not called. The goal and the duration are worked
// out once, when the tween is built.
engine::Tween MoveUiAnimationTween::MoveTween(AnimationTargetValueType type, std::function<void()> callback) {
    if (!HasTarget()) return engine::Tween();
    // The lambdas hold only a weak reference, so a running tween does not keep this object alive.
    // The object needs a shared_ptr owner, as make_shared in TweenImplementation gives; without
    // one the weak reference is empty and the setter writes nothing.
    std::weak_ptr<IUiAnimationTween> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<MoveUiAnimationTween>(weak.lock()); };
    engine::GameObject* object = _animateObject.Get();
    engine::Tween tween = engine::Tweens::To<engine::Vector3>(
                              [self]() {
                                  // Checked on every call because this object or its target may go
                                  // away during a play; the read then falls back to zero and the
                                  // write is skipped.
                                  auto me = self();
                                  return me && me->HasTarget() ? me->GetPosition() : engine::Vector3(0);
                              },
                              [self](engine::Vector3 p) {
                                  if (auto me = self(); me && me->HasTarget()) me->ForceSetPosition(p);
                              },
                              GetTargetValueByType(type), _settings->GetDuration(type))
                              .SetTarget(object)
                              .SetLink(object);
    tween.SetOptions(static_cast<engine::AxisConstraint>(_settings->AxisConstraint), false);
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

AnchoredMoveUiAnimationTween::AnchoredMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings,
                                                           engine::GameObject* target)
    : MoveUiAnimationTween(std::move(settings)) {
    // Called here and not in the base constructor, where the virtual call would reach the base
    // version and leave _targetRect unset.
    SetTarget(target);
}

// A target without a RectTransform counts as missing even though _animateObject is set, because
// HasTarget goes by _targetRect in this class.
void AnchoredMoveUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    _targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!_targetRect) LogMissingTweenComponent("AnchoredMoveUiAnimationTween", target, "rect transform");
}

engine::Tween AnchoredMoveUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    return MoveTween(type, std::move(callback));
}

engine::Vector3 AnchoredMoveUiAnimationTween::GetPosition() const {
    const engine::Vector2 p = _targetRect ? _targetRect->anchoredPosition() : engine::Vector2(0);
    // An anchored position has two axes, so z is filled with 0 to fit the shared Vector3 interface
    // and dropped again on writing.
    return {p.x, p.y, 0};
}

void AnchoredMoveUiAnimationTween::ForceSetPosition(engine::Vector3 position) {
    if (_targetRect) _targetRect->SetAnchoredPosition({position.x, position.y});
}

WorldMoveUiAnimationTween::WorldMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings,
                                                     engine::GameObject* target)
    : MoveUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

engine::Tween WorldMoveUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    return MoveTween(type, std::move(callback));
}

engine::Vector3 WorldMoveUiAnimationTween::GetPosition() const {
    return _animateObject ? _animateObject->transform()->position() : engine::Vector3(0);
}

void WorldMoveUiAnimationTween::ForceSetPosition(engine::Vector3 position) {
    if (_animateObject) _animateObject->transform()->SetPosition(position);
}

LocalMoveUiAnimationTween::LocalMoveUiAnimationTween(std::shared_ptr<MoveUiTweenSettings> settings,
                                                     engine::GameObject* target)
    : MoveUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

engine::Tween LocalMoveUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    return MoveTween(type, std::move(callback));
}

// Relative to the parent, so the authored values move along with it, unlike those of the world
// variant.
engine::Vector3 LocalMoveUiAnimationTween::GetPosition() const {
    return _animateObject ? _animateObject->transform()->localPosition() : engine::Vector3(0);
}

void LocalMoveUiAnimationTween::ForceSetPosition(engine::Vector3 position) {
    if (_animateObject) _animateObject->transform()->SetLocalPosition(position);
}

// The shared fields are registered once on the base type; the three types below add none of their
// own and name it as their parent.
QV_REFLECT_TYPE(MoveUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &MoveUiTweenSettings::StartValue)
    .Field("IsEndValueEqualsCurrent", &MoveUiTweenSettings::IsEndValueEqualsCurrent)
    .Field("EndValue", &MoveUiTweenSettings::EndValue)
    .Field("AxisConstraint", &MoveUiTweenSettings::AxisConstraint);
QV_REFLECT_TYPE(AnchoredMoveUiTweenSettings, MoveUiTweenSettings);
QV_REFLECT_TYPE(WorldMoveUiTweenSettings, MoveUiTweenSettings);
QV_REFLECT_TYPE(LocalMoveUiTweenSettings, MoveUiTweenSettings);

} // namespace qv
