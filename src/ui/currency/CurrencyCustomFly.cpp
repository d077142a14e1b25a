/*
 * Flies a set of pooled objects from a spawn point to a target, with one coroutine for each play.
 * Play sets up a shared play record; SpawnRoutine takes objects from the pool, hands each to
 * Spread and, after a wait, to Push. When the push ends, the object's destroyed event leads to
 * OnArrived, which reports to the play. The lists of objects, plays and routines span overlapping
 * plays, so Hide ends them all together.
 */
#include "ui/currency/CurrencyCustomFly.h"

#include <algorithm>
#include <cmath>

#include "core/pools/PoolUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace qv {

// ---- the pooled object ----

void CurrencyUiObject::StopTweener() { engine::Tweens::Kill(transform()); }

// Subscribers are dropped before the return because the pool can hand the same object out again,
// and an old play's listener would then hear the new play's arrival. Hide takes this path, so its
// objects report no arrival.
void CurrencyUiObject::SilentDestroy() {
    StopTweener();
    OnCurrencyObjectDestroyed.Clear();
    PoolUtils::ReturnObject(this);
}

void CurrencyUiObject::DestroyObject() {
    // Has to precede SilentDestroy, which clears the subscribers.
    OnCurrencyObjectDestroyed.Invoke(this);
    SilentDestroy();
}

// ---- the controller ----

void CurrencyCustomFlyAnimationController::Play(const CurrencyAnimationSpawnInfo& info,
                                                std::function<void()> animationCallback,
                                                std::function<void()> firstCollideCallback) {
    auto play = BeginPlay(info, std::move(animationCallback), std::move(firstCollideCallback));

    auto settings = std::dynamic_pointer_cast<CurrencyCustomFlyAnimationSettings>(AnimationInfo());
    // Without settings of this type the count is 0, and the test below then stops before it reads
    // the template through a null pointer. An override of 3 replaces an authored 10; an override
    // of 0 ends the play at once.
    const int count = !settings ? 0 : info.ShouldOverrideSpawnCount ? info.OverridenSpawnCount : settings->CurrencyObjectsCount;
    if (!gameObject()->activeInHierarchy() || count <= 0 || !settings->CurrencyTemplate) {
        // Nothing flies; the caller still hears the arrival and the end, in that order.
        play->Finish();
        return;
    }
    // Set before the routine starts, because SpawnRoutine reads it as the number of objects to
    // make.
    play->remaining = count;
    _plays.push_back(play);
    _routines.push_back(StartRoutine(SpawnRoutine(info, play)));
}

// The info comes by value so the coroutine owns a copy; the reference given to Play may be gone
// when the routine resumes.
engine::Routine CurrencyCustomFlyAnimationController::SpawnRoutine(CurrencyAnimationSpawnInfo info,
                                                                   std::shared_ptr<CurrencyFlyPlay> play) {
    auto settings = std::dynamic_pointer_cast<CurrencyCustomFlyAnimationSettings>(AnimationInfo());
    std::vector<engine::Ref<CurrencyUiObject>> spawned;
    engine::Ref<CurrencyCustomFlyAnimationController> self(this);
    const int count = play->remaining;
    for (int i = 0; i < count; ++i) {
        CurrencyUiObject* obj = DefaultPoolManager::Instance()->GetFromPool(
            settings->CurrencyTemplate.Get(), engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), SpawnCurrencyRoot());
        if (!obj) {
            // The pool could not make one: it counts as arrived, so the play still ends.
            play->Arrive();
            continue;
        }
        engine::Transform* t = obj->transform();
        // A reused object may still carry its last position and scale. PlaceAtSpawn has to follow
        // this reset and precede Spread, which measures its offset from the current position.
        t->SetLocalPosition(engine::Vector3(0));
        t->SetLocalScale(settings->StartScale);
        PlaceAtSpawn(t, info);
        Spread(obj, *settings);
        _objs.emplace_back(obj);
        spawned.emplace_back(obj);
        // The caller's callback runs first, while the object is still in _objs. The controller is
        // tested after it, since that callback may have destroyed it.
        obj->OnCurrencyObjectDestroyed.Subscribe([self, play, collide = info.CollideCallback](CurrencyUiObject* arrived) {
            if (collide) collide(arrived);
            if (self) self->OnArrived(arrived, play);
        });
    }
    co_yield engine::WaitForSecondsRealtime{settings->DelayBeforePush};
    // Read after the wait, so a target point that moved meanwhile is used where it now stands. One
    // position then serves all pushes of this play.
    const engine::Vector3 target = info.ShouldOverrideTargetPosition ? info.OverridenTargetPosition
                                   : TargetCurrencyPoint()         ? TargetCurrencyPoint()->position()
                                                                   : engine::Vector3(0);
    // Walks this play's own objects, because _objs also holds those of overlapping plays. With 5
    // objects and a delay of 0.1 the last push comes about 0.4 seconds after the first; skipped
    // objects take up their delay too.
    for (const auto& obj : spawned) {
        // Objects taken back by a hide are not pushed.
        if (obj && !play->isFinished) Push(obj.Get(), *settings, target);
        co_yield engine::WaitForSecondsRealtime{settings->DelayBetweenPushObjects};
    }
}

void CurrencyCustomFlyAnimationController::Spread(CurrencyUiObject* obj, const CurrencyCustomFlyAnimationSettings& s) {
    obj->StopTweener();
    engine::Transform* t = obj->transform();
    engine::Vector3 euler = t->localEulerAngles();
    euler.z += engine::Random::Range(-s.SpreadOutRotation, s.SpreadOutRotation);
    engine::TweenLocalRotate(t, euler, s.SpreadOutDuration, engine::RotateMode::FastBeyond360).SetUpdate(true);
    const engine::Vector2 inCircle = engine::Random::insideUnitCircle();
    engine::Vector3 direction(inCircle.x, inCircle.y, 0);
    // The random point gives just the direction; the distance is drawn separately. A point of
    // (0.3, 0.4) has length 0.5 and gives (0.6, 0.8), so a radius of 10 moves the object by (6,
    // 8). A point at the centre leaves it in place.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    direction = length > 0.00001f ? direction / length : engine::Vector3(0);
    const float radius = engine::Random::Range(0.0f, s.SpreadOutRadius);
    engine::TweenMove(t, t->position() + direction * radius, s.SpreadOutDuration).SetEase(s.SpreadOutCurve).SetUpdate(true);
    engine::TweenScale(t, s.SpreadOutScaleTweenInfo.Value, s.SpreadOutScaleTweenInfo.Duration)
        .SetEase(s.SpreadOutScaleTweenInfo.Curve)
        .SetUpdate(true);
}

void CurrencyCustomFlyAnimationController::Push(CurrencyUiObject* obj, const CurrencyCustomFlyAnimationSettings& s,
                                                engine::Vector3 target) {
    // Ends a spread still under way, whose tweens would fight the new ones over position, rotation
    // and scale.
    obj->StopTweener();
    engine::Transform* t = obj->transform();
    engine::TweenMoveX(t, target.x, s.PushDuration).SetEase(s.XTransformCurve).SetUpdate(true);
    engine::TweenMoveY(t, target.y, s.PushDuration).SetEase(s.YTransformCurve).SetUpdate(true);
    engine::Vector3 euler = t->localEulerAngles();
    euler.z += s.PushObjectRotation;
    engine::TweenLocalRotate(t, euler, s.PushDuration, engine::RotateMode::FastBeyond360).SetUpdate(true);
    engine::Ref<CurrencyUiObject> arriving(obj);
    engine::Ref<CurrencyCustomFlyAnimationController> self(this);
    // This tween also signals the arrival. It shares PushDuration with the two moves; another
    // duration here would part the arrival from reaching the target.
    engine::TweenScale(t, s.PushTargetScale, s.PushDuration)
        .SetEase(s.ScaleCurve)
        .SetUpdate(true)
        .OnComplete([arriving, self] {
            // Runs the caller's callbacks through the destroyed event, and these may destroy the
            // controller, so self is tested afterwards.
            if (arriving) arriving->DestroyObject();
            if (!self) return;
            self->BounceTargetPoint(self->_bouncePoint.Get());
            self->_collideImpact.Impact();
        });
}

void CurrencyCustomFlyAnimationController::OnArrived(CurrencyUiObject* obj, const std::shared_ptr<CurrencyFlyPlay>& play) {
    // Removed before the play is told, so a callback run by Arrive no longer finds this object in
    // FlyingCount.
    _objs.erase(std::remove_if(_objs.begin(), _objs.end(),
                               [obj](const engine::Ref<CurrencyUiObject>& o) { return !o || o.Get() == obj; }),
                _objs.end());
    play->Arrive();
    if (play->isFinished) _plays.erase(std::remove(_plays.begin(), _plays.end(), play), _plays.end());
}

void CurrencyCustomFlyAnimationController::Hide() {
    for (const auto& routine : _routines) StopRoutine(routine);
    _routines.clear();
    // Moved out, as the plays are below, because Finish can run callbacks that call Play or Hide
    // again; those then change the emptied members and not the list being walked.
    auto objs = std::move(_objs);
    _objs.clear();
    for (const auto& obj : objs)
        if (obj) obj->SilentDestroy();
    // Every unfinished play still ends for its caller.
    auto plays = std::move(_plays);
    _plays.clear();
    for (const auto& play : plays) play->Finish();
}

void CurrencyCustomFlyAnimationController::OnDestroy() {
    CurrencyAnimationControllerBase::OnDestroy();
    for (const auto& obj : _objs)
        if (obj) obj->StopTweener();
    _objs.clear();
    _plays.clear();
}

const engine::TypeRegistration CurrencyUiObject::reflection = engine::TypeBuilder<CurrencyUiObject, engine::Behaviour>();

QV_REFLECT_TYPE(CurrencyCustomFlyAnimationSettings, CurrencyAnimationSettingsBase)
    .Field("CurrencyTemplate", &CurrencyCustomFlyAnimationSettings::CurrencyTemplate)
    .Field("DelayBetweenPushObjects", &CurrencyCustomFlyAnimationSettings::DelayBetweenPushObjects)
    .Field("CurrencyObjectsCount", &CurrencyCustomFlyAnimationSettings::CurrencyObjectsCount)
    .Field("StartScale", &CurrencyCustomFlyAnimationSettings::StartScale)
    .Field("SpreadOutRotation", &CurrencyCustomFlyAnimationSettings::SpreadOutRotation)
    .Field("SpreadOutRadius", &CurrencyCustomFlyAnimationSettings::SpreadOutRadius)
    .Field("SpreadOutDuration", &CurrencyCustomFlyAnimationSettings::SpreadOutDuration)
    .Field("SpreadOutCurve", &CurrencyCustomFlyAnimationSettings::SpreadOutCurve)
    .Field("SpreadOutScaleTweenInfo", &CurrencyCustomFlyAnimationSettings::SpreadOutScaleTweenInfo)
    .Field("DelayBeforePush", &CurrencyCustomFlyAnimationSettings::DelayBeforePush)
    .Field("PushDuration", &CurrencyCustomFlyAnimationSettings::PushDuration)
    .Field("PushObjectRotation", &CurrencyCustomFlyAnimationSettings::PushObjectRotation)
    .Field("PushTargetScale", &CurrencyCustomFlyAnimationSettings::PushTargetScale)
    .Field("XTransformCurve", &CurrencyCustomFlyAnimationSettings::XTransformCurve)
    .Field("YTransformCurve", &CurrencyCustomFlyAnimationSettings::YTransformCurve)
    .Field("ScaleCurve", &CurrencyCustomFlyAnimationSettings::ScaleCurve);

// The lists of objects, plays and routines stay out, being state of running flies.
const engine::TypeRegistration CurrencyCustomFlyAnimationController::reflection =
    engine::TypeBuilder<CurrencyCustomFlyAnimationController, CurrencyAnimationControllerBase>()
        .Field("_bouncePoint", &CurrencyCustomFlyAnimationController::_bouncePoint)
        .Field("_collideImpact", &CurrencyCustomFlyAnimationController::_collideImpact);

} // namespace qv
