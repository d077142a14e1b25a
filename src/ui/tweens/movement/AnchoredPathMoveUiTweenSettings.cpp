/*
 * Moves a rect transform along straight segments between authored points and can turn a second
 * object toward the direction of travel. Animate builds a float tween whose value is a position
 * along the path; Step turns that value into a point with PointAt and into a heading with
 * FacingAngle. ForceSetTargetValue places the object at one end of the path without a tween.
 */
#include "ui/tweens/movement/AnchoredPathMoveUiTweenSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> AnchoredPathMoveUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<AnchoredPathMoveUiAnimationTween>(Self<AnchoredPathMoveUiTweenSettings>(), target);
}

engine::Vector3 AnchoredPathMoveUiTweenSettings::PointAt(float v, engine::Vector3* segmentDirection) const {
    if (Path.empty()) return engine::Vector3(0);
    // One point makes no segment, so segmentDirection keeps whatever the caller put in it, as it
    // does for an empty path.
    if (Path.size() == 1) return Path[0];
    const int last = static_cast<int>(Path.size()) - 2;
    // The whole part of v picks the segment and the rest the place within it. With three points,
    // 0.25 lies a quarter of the way from Path[0] to Path[1], while 2 is clamped to segment 1 and
    // gives Path[2].
    const int i = std::clamp(static_cast<int>(std::floor(std::isfinite(v) ? v : 0.0f)), 0, last);
    const engine::Vector3 a = Path[static_cast<size_t>(i)];
    const engine::Vector3 b = Path[static_cast<size_t>(i + 1)];
    if (segmentDirection) *segmentDirection = b - a;
    return a + (b - a) * std::clamp(v - static_cast<float>(i), 0.0f, 1.0f);
}

float AnchoredPathMoveUiTweenSettings::FacingAngle(engine::Vector3 direction) {
    const float length = glm::length(direction);
    // Negated so that a NaN length returns 0 as well.
    if (!(length > 0.00001f)) return 0;
    const engine::Vector3 d = direction / length;
    const float cosine = std::clamp(glm::dot(d, engine::Vector3(0, 1, 0)), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::math::Rad2Deg;
    // acos gives only 0 to 180 degrees, so the sign of x picks the side: (0, 1, 0) gives 0, (1, 0,
    // 0) gives 90 and (-1, 0, 0) gives -90.
    return d.x < 0 ? -angle : angle;
}

AnchoredPathMoveUiAnimationTween::AnchoredPathMoveUiAnimationTween(
    std::shared_ptr<AnchoredPathMoveUiTweenSettings> settings, engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
    // Taken once from the settings; a later SetTarget changes the moved object only.
    _rotationRoot = _settings->RotationTarget;
}

void AnchoredPathMoveUiAnimationTween::SetTarget(engine::GameObject* target) {
    _moveRoot = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!_moveRoot) LogMissingTweenComponent("AnchoredPathMoveUiAnimationTween", target, "rect transform");
}

void AnchoredPathMoveUiAnimationTween::Step(float v) {
    if (!_moveRoot) return;
    engine::Vector3 segment(0);
    const engine::Vector3 p = _settings->PointAt(v, &segment);
    _moveRoot->SetAnchoredPosition({p.x, p.y});
    if (!_settings->IsRotation || !_rotationRoot) return;
    const float length = glm::length(segment);
    engine::Vector3 d = length > 0.00001f ? segment / length : engine::Vector3(0);
    // Depth does not count for the heading; FacingAngle normalises what is left.
    d.z = 0;
    const float angle = AnchoredPathMoveUiTweenSettings::FacingAngle(d);
    const float dt = _settings->IsUnscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // The share of the remaining turn made in this step: a RotationLerp of 10 and a frame of 0.02
    // give 0.2. The upper clamp keeps a long frame from turning past the goal.
    const float factor = std::clamp(_settings->RotationLerp * dt, 0.0f, 1.0f);
    const engine::Quaternion goal = engine::math::Euler({0, angle, 0});
    _rotationRoot->SetLocalRotation(glm::slerp(_rotationRoot->localRotation(), goal, factor));
}

engine::Tween AnchoredPathMoveUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_moveRoot) return engine::Tween();
    engine::Tween tween;
    // With no segment to follow, the duration still passes and the callback still runs, so a
    // sequence keeps its timing.
    if (_settings->Path.size() < 2) {
        tween = engine::Tweens::DelayedCall(_settings->GetDuration(type), std::move(callback), true);
    } else {
        std::weak_ptr<IUiAnimationTween> weak = weak_from_this();
        const float end = static_cast<float>(_settings->Path.size()) - 2.0f;
        tween = engine::Tweens::To<float>([]() { return 0.0f; },
                                          [weak](float v) {
                                              if (auto me = weak.lock()) static_cast<AnchoredPathMoveUiAnimationTween*>(me.get())->Step(v);
                                          },
                                          end, _settings->GetDuration(type))
                    .SetTarget(_moveRoot.Get())
                    .SetLink(_moveRoot.Get());
        if (callback) tween.OnComplete(std::move(callback));
    }
    _settings->SetTweenParams(tween, type);
    return tween;
}

void AnchoredPathMoveUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    const auto& path = _settings->Path;
    if (!_moveRoot || path.size() < 2) return;
    // Every type other than Start, None included, takes the last point.
    const engine::Vector3 p = type == AnimationTargetValueType::Start ? path.front() : path.back();
    _moveRoot->SetAnchoredPosition({p.x, p.y});
    if (_settings->IsRotation && _rotationRoot)
        _rotationRoot->SetLocalRotation(engine::math::Euler({0, AnchoredPathMoveUiTweenSettings::FacingAngle(path[1] - path[0]), 0}));
}

QV_REFLECT_TYPE(AnchoredPathMoveUiTweenSettings, UiTweenSettings)
    .Field("MoveTarget", &AnchoredPathMoveUiTweenSettings::MoveTarget)
    .Field("RotationTarget", &AnchoredPathMoveUiTweenSettings::RotationTarget)
    .Field("Path", &AnchoredPathMoveUiTweenSettings::Path)
    .Field("IsRotation", &AnchoredPathMoveUiTweenSettings::IsRotation)
    .Field("RotationLerp", &AnchoredPathMoveUiTweenSettings::RotationLerp);

} // namespace qv
