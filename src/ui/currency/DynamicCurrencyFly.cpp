/*
 * Flies pooled objects from a spawn point to one target point and reports their landings to the
 * caller. The controller's Play records each object with its play in _flying before starting it;
 * the end of the object's animation leads to OnFinished, which drops the record, returns the
 * object to its pool, fires the impacts and tells the play. _targetCount spans overlapping plays,
 * while each play holds its own remaining number. Hide cuts this flow short, emptying both before
 * it finishes the interrupted plays.
 */
#include "ui/currency/DynamicCurrencyFly.h"

#include <algorithm>

#include "core/content/ComponentUtils.h"
#include "core/pools/PoolUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/tweens/UiTweenSettings.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"

namespace qv {

// ---- the pooled object ----

void DynamicCurrencyUiObject::Awake() {
    if (_dynamic) _dynamic->Setup();
}

void DynamicCurrencyUiObject::Play(engine::Vector3 start, engine::Vector3 end, float delay,
                                   std::function<void(DynamicCurrencyUiObject*)> callback) {
    _start = start;
    _end = end;
    _callback = std::move(callback);
    if (!_dynamic) {
        // Nothing to play: it arrives at once, so its fly still ends.
        auto done = std::move(_callback);
        _callback = nullptr;
        if (done) done(this);
        return;
    }
    _dynamic->Setup();
    const auto& tweens = _dynamic->AnimationTweens();
    // The default index of -1 fits no tween and leaves the authored delays alone. A delay written
    // here stays in the tween's settings until a later Play overwrites it.
    if (_delayIndex >= 0 && _delayIndex < static_cast<int>(tweens.size()) && tweens[_delayIndex])
        if (UiTweenSettings* settings = tweens[_delayIndex]->Settings()) settings->Delay = delay;
    for (int index : _moveIndexes) {
        if (index < 0 || index >= static_cast<int>(tweens.size()) || !tweens[index]) continue;
        if (auto* move = dynamic_cast<MoveUiTweenSettings*>(tweens[index]->Settings())) {
            move->StartValue = start;
            move->EndValue = end;
            move->IsEndValueEqualsCurrent = false;
        }
    }
    engine::Ref<DynamicCurrencyUiObject> self(this);
    _dynamic->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target, [self] {
        if (!self) return;
        // Emptied before the call, because the callback hands this object back to the pool and a
        // new Play may store another one; clearing afterwards would wipe that.
        auto done = std::move(self->_callback);
        self->_callback = nullptr;
        if (done) done(self.Get());
    });
}

void DynamicCurrencyUiObject::Stop() {
    // Cleared first, so an end reported while the animation stops finds nothing to call.
    _callback = nullptr;
    if (_dynamic) _dynamic->StopAnimating(false);
}

// ---- the controller ----

void DynamicCurrencyAnimationController::ApplyNewAnimationInfo(const std::shared_ptr<CurrencyAnimationSettingsBase>& settings) {
    // Null or settings of another type fail the cast and leave the previous ones in force.
    if (auto dynamic = std::dynamic_pointer_cast<DynamicCurrencyAnimationSettings>(settings)) _dynamicSettings = dynamic;
}

void DynamicCurrencyAnimationController::Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                                              std::function<void()> firstCollideCallback) {
    auto play = BeginPlay(info, std::move(animationCallback), std::move(firstCollideCallback));
    const auto settings = _dynamicSettings;
    const int count = !settings ? 0 : info.ShouldOverrideSpawnCount ? info.OverridenSpawnCount : settings->SpawnCount;
    if (count <= 0 || !settings->UiElement || !gameObject()->activeInHierarchy()) {
        // Nothing flies: the caller hears both moments at once, without impacts.
        play->Finish();
        return;
    }
    engine::Vector3 target = info.OverridenTargetPosition;
    if (!info.ShouldOverrideTargetPosition) {
        // Worked out once per play, so its objects share one end point even if the panel moves
        // meanwhile.
        const engine::Vector2 anchored =
            ComponentUtils::GetScreenAnchoredPosition(TargetCurrencyPoint(), _targetPointPivot.x, _targetPointPivot.y);
        target = engine::Vector3(anchored.x, anchored.y, 0);
    }
    // Both counts are raised in full before the loop, since an object can land inside its own Play
    // call. Counted one by one, the first of three would look like the last.
    play->remaining = count;
    _targetCount += count;
    engine::Ref<DynamicCurrencyAnimationController> self(this);
    for (int i = 0; i < count; ++i) {
        DynamicCurrencyUiObject* obj = PoolUtils::GetFromPool(settings->UiElement.Get(), SpawnCurrencyRoot());
        if (!obj) {
            // The pool could not make one: it counts as arrived.
            --_targetCount;
            play->Arrive();
            continue;
        }
        // Recorded before the start: an object without a dynamic element calls back at once, and
        // OnFinished ignores an object it can't find here. With a SpawnDelay of 0.1, the first
        // three objects get delays of 0, 0.1 and 0.2.
        _flying.push_back({engine::Ref<DynamicCurrencyUiObject>(obj), play});
        obj->Play(info.SpawnPosition, target, settings->SpawnDelay * static_cast<float>(i), [self](DynamicCurrencyUiObject* done) {
            if (self) self->OnFinished(done);
        });
    }
}

void DynamicCurrencyAnimationController::OnFinished(DynamicCurrencyUiObject* obj) {
    auto it = std::find_if(_flying.begin(), _flying.end(), [obj](const Flying& f) { return f.object.Get() == obj; });
    if (it == _flying.end()) return;
    const std::shared_ptr<CurrencyFlyPlay> play = it->play;
    _flying.erase(it);
    const auto settings = _dynamicSettings;
    if (settings) settings->FinishMoveImpact.Impact();
    PoolUtils::ReturnObject(obj);
    --_targetCount;
    BounceTargetPoint(_bouncePoint.Get());
    if (!play->isFirstDone && settings) settings->FirstFinishMoveImpact.Impact();
    // Read before Arrive, so 1 still means this object is the last of its play. With plays of 3
    // and 2 in the air, if the 3 land first, _targetCount is 2 and the full impact waits for the
    // other play.
    const bool endsPlay = play->remaining <= 1;
    if (endsPlay && _targetCount <= 0 && settings) settings->FullFinishMoveImpact.Impact();
    // Comes last, so code it sets off finds the list, the count and the pool already settled.
    play->Arrive();
}

void DynamicCurrencyAnimationController::Hide() {
    CurrencyAnimationControllerBase::Hide();
    // Taken into a local list, so a callback run by Finish can start a new play or hide again
    // without disturbing the loops below.
    auto flying = std::move(_flying);
    _flying.clear();
    _targetCount = 0;
    std::vector<std::shared_ptr<CurrencyFlyPlay>> plays;
    for (const Flying& f : flying) {
        if (f.object) {
            f.object->Stop();
            PoolUtils::ReturnObject(f.object.Get());
        }
        // Objects of one play share it, so it is collected once: three interrupted objects lead to
        // one Finish.
        if (std::find(plays.begin(), plays.end(), f.play) == plays.end()) plays.push_back(f.play);
    }
    // Every unfinished play still ends for its caller.
    for (const auto& play : plays) play->Finish();
}

void DynamicCurrencyAnimationController::OnDestroy() {
    CurrencyAnimationControllerBase::OnDestroy();
    for (const Flying& f : _flying)
        if (f.object) f.object->Stop();
    _flying.clear();
    _targetCount = 0;
}

const engine::TypeRegistration DynamicCurrencyUiObject::reflection =
    engine::TypeBuilder<DynamicCurrencyUiObject, engine::Behaviour>()
        .Field("_delayIndex", &DynamicCurrencyUiObject::_delayIndex)
        .Field("_dynamic", &DynamicCurrencyUiObject::_dynamic)
        .Field("_moveIndexes", &DynamicCurrencyUiObject::_moveIndexes);

QV_REFLECT_TYPE(DynamicCurrencyAnimationSettings, CurrencyAnimationSettingsBase)
    .Field("UiElement", &DynamicCurrencyAnimationSettings::UiElement)
    .Field("SpawnCount", &DynamicCurrencyAnimationSettings::SpawnCount)
    .Field("SpawnDelay", &DynamicCurrencyAnimationSettings::SpawnDelay)
    .Field("FinishMoveImpact", &DynamicCurrencyAnimationSettings::FinishMoveImpact)
    .Field("FullFinishMoveImpact", &DynamicCurrencyAnimationSettings::FullFinishMoveImpact)
    .Field("FirstFinishMoveImpact", &DynamicCurrencyAnimationSettings::FirstFinishMoveImpact);

const engine::TypeRegistration DynamicCurrencyAnimationController::reflection =
    engine::TypeBuilder<DynamicCurrencyAnimationController, CurrencyAnimationControllerBase>()
        .Field("_bouncePoint", &DynamicCurrencyAnimationController::_bouncePoint)
        .Field("_targetPointPivot", &DynamicCurrencyAnimationController::_targetPointPivot);

} // namespace qv
