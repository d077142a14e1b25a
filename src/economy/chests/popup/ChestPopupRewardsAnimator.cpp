/*
 * Runs the timed show of chest rewards and counts their collect reports. Play stores the element
 * references and the callback; the default animator then drives a routine that slides each element
 * to its slot in two rows, calls CollectReward and hides the elements that remain. CollectReward
 * subscribes to each live element before it asks any of them to collect, and every report lowers
 * one shared counter whose last step fires the callback. Stop has to run before new state is
 * stored, so Play begins with it.
 */
#include "economy/chests/popup/ChestPopupRewardsAnimator.h"

#include "economy/rewards/RewardUIElementBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

// Stop is virtual, so for the default animator this call also ends the running routine and its
// tweens before _rewards is replaced. Storing the callback before Stop would lose it, because Stop
// sets _callback to null.
void ChestPopupRewardsAnimator::Play(const std::vector<engine::Ref<RewardUIElementBase>>& rewards,
                                     std::function<void()> callback) {
    Stop();
    _rewards = rewards;
    _callback = std::move(callback);
}

void ChestPopupRewardsAnimator::Stop() {
    Unsubscribe();
    _callback = nullptr;
    _leftCollectedRewardsCount = 0;
    _collectStarted = false;
}

// An element destroyed in the meantime resolves to null and is skipped, as its event went with it.
// Clearing the list makes a second call harmless.
void ChestPopupRewardsAnimator::Unsubscribe() {
    for (const Subscription& s : _subscriptions)
        if (RewardUIElementBase* element = s.element.Get()) element->OnCollected.Unsubscribe(s.token);
    _subscriptions.clear();
}

// The order matters: the count is fixed and all subscriptions are in place before the first
// Collect. With three live elements the counter starts at 3, so one that reports synchronously
// lowers it to 2 and cannot end the show early.
void ChestPopupRewardsAnimator::CollectReward() {
    // Subscriptions left from an earlier call would make one report count twice.
    Unsubscribe();
    _collectStarted = true;
    std::vector<RewardUIElementBase*> alive;
    for (const auto& ref : _rewards)
        if (RewardUIElementBase* element = ref.Get()) alive.push_back(element);
    // Destroyed elements are left out of the count, since they would never report.
    _leftCollectedRewardsCount = static_cast<int>(alive.size());
    // Nothing to collect: done at once, never waiting for a report that cannot come.
    if (alive.empty()) {
        // The callback is moved out and the member cleared before the call, so the callback may
        // start a new Play without its fresh _callback being wiped afterwards.
        auto callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback();
        return;
    }
    engine::Ref<ChestPopupRewardsAnimator> self(this);
    for (RewardUIElementBase* element : alive) {
        engine::Ref<RewardUIElementBase> ref(element);
        // The token is not known inside the lambda when it is created, so the handler finds its
        // own entry by element. It unsubscribes before it counts, which keeps a repeated event
        // from counting again.
        const engine::SubscriptionToken token = element->OnCollected.Subscribe([self, ref](RewardUIElementBase*) {
            if (!self) return;
            for (auto it = self->_subscriptions.begin(); it != self->_subscriptions.end(); ++it)
                if (it->element.Get() == ref.Get()) {
                    if (RewardUIElementBase* e = ref.Get()) e->OnCollected.Unsubscribe(it->token);
                    self->_subscriptions.erase(it);
                    break;
                }
            self->OneCollected();
        });
        _subscriptions.push_back({ref, token});
    }
    for (RewardUIElementBase* element : alive) {
        // A collect may end synchronously and destroy nothing; each element reports once.
        (void)element->Collect(true, nullptr);
    }
}

void ChestPopupRewardsAnimator::OneCollected() {
    // A report after Stop or after the last element finds the counter at 0 and is ignored, so it
    // never goes negative.
    if (_leftCollectedRewardsCount <= 0) return;
    if (--_leftCollectedRewardsCount > 0) return;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void ChestPopupRewardsAnimatorDefault::Play(const std::vector<engine::Ref<RewardUIElementBase>>& rewards,
                                            std::function<void()> callback) {
    ChestPopupRewardsAnimator::Play(rewards, std::move(callback));
    _routine = StartRoutine(PlayRoutine());
}

// Routine first, then tweens: a routine still running could add new tweens to the list just
// cleared. The base part comes last and drops the subscriptions and the callback.
void ChestPopupRewardsAnimatorDefault::Stop() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
    for (engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
    ChestPopupRewardsAnimator::Stop();
}

// Splits the row's width into equal steps and centres element i in its step. For a width of 600
// and three rewards the step is 200, and the offsets are -200, 0 and 200. The target is built from
// the row's local position, so element and row need parents with the same local space.
void ChestPopupRewardsAnimatorDefault::MoveRow(engine::RectTransform* row, float duration,
                                               const engine::AnimationCurve& curve, std::size_t i) {
    RewardUIElementBase* element = _rewards[i].Get();
    if (!row || !element) return;
    const float size = row->rect().width;
    // Destroyed elements still count here, so the others keep their slots.
    const float step = size / static_cast<float>(_rewards.size());
    const float offset = step / 2 + step * static_cast<float>(i) - size / 2;
    const engine::Vector3 target = row->localPosition() + engine::Vector3(offset, 0, 0);
    engine::Tween tween = engine::TweenLocalMove(element->transform(), target, duration);
    // Without curve keys the tween keeps its default ease.
    if (!curve.Keys().empty()) tween.SetEase(curve);
    tween.SetLink(element->gameObject());
    _tweens.push_back(tween);
}

// The waits space out the starts of the moves and do not wait for a tween to end. With three
// rewards, a step delay of 0.1 and a duration of 0.3, the last move ends at 0.5 while the loop
// ends at 0.3, so _delayBeforeFinalMove must be at least 0.2 for the row to settle first.
engine::Routine ChestPopupRewardsAnimatorDefault::PlayRoutine() {
    if (_delayBeforeStartMove > 0) co_yield engine::WaitForSeconds{_delayBeforeStartMove};
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        MoveRow(_rewardsStartRoot.Get(), _rewardsStartMoveDuration, _rewardsStartMoveCurve, i);
        if (_rewardsStartMoveDelay > 0) co_yield engine::WaitForSeconds{_rewardsStartMoveDelay};
    }
    if (_delayBeforeFinalMove > 0) co_yield engine::WaitForSeconds{_delayBeforeFinalMove};
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        MoveRow(_rewardsFinalRoot.Get(), _rewardsFinalMoveDuration, _rewardsFinalMoveCurve, i);
        if (_rewardFinalMoveDelay > 0) co_yield engine::WaitForSeconds{_rewardFinalMoveDelay};
    }
    if (_collectDelay > 0) co_yield engine::WaitForSeconds{_collectDelay};
    // A copy: collecting may end the show and destroy the displays.
    const std::vector<engine::Ref<RewardUIElementBase>> rewards = _rewards;
    CollectReward();
    if (_hideRewardsDelay > 0) co_yield engine::WaitForSeconds{_hideRewardsDelay};
    // The popup may have destroyed displays already: only those still there are hidden.
    for (const auto& ref : rewards)
        if (RewardUIElementBase* element = ref.Get()) element->Hide();
}

QV_REFLECT_TYPE(ChestPopupRewardsAnimator, engine::Behaviour);

// The routine handle and the tween list are runtime state and stay unregistered.
QV_REFLECT_TYPE(ChestPopupRewardsAnimatorDefault, ChestPopupRewardsAnimator)
    .Field("_delayBeforeStartMove", &ChestPopupRewardsAnimatorDefault::_delayBeforeStartMove)
    .Field("_rewardsStartRoot", &ChestPopupRewardsAnimatorDefault::_rewardsStartRoot)
    .Field("_rewardsStartMoveDuration", &ChestPopupRewardsAnimatorDefault::_rewardsStartMoveDuration)
    .Field("_rewardsStartMoveCurve", &ChestPopupRewardsAnimatorDefault::_rewardsStartMoveCurve)
    .Field("_rewardsStartMoveDelay", &ChestPopupRewardsAnimatorDefault::_rewardsStartMoveDelay)
    .Field("_delayBeforeFinalMove", &ChestPopupRewardsAnimatorDefault::_delayBeforeFinalMove)
    .Field("_rewardsFinalRoot", &ChestPopupRewardsAnimatorDefault::_rewardsFinalRoot)
    .Field("_rewardsFinalMoveDuration", &ChestPopupRewardsAnimatorDefault::_rewardsFinalMoveDuration)
    .Field("_rewardsFinalMoveCurve", &ChestPopupRewardsAnimatorDefault::_rewardsFinalMoveCurve)
    .Field("_rewardFinalMoveDelay", &ChestPopupRewardsAnimatorDefault::_rewardFinalMoveDelay)
    .Field("_collectDelay", &ChestPopupRewardsAnimatorDefault::_collectDelay)
    .Field("_hideRewardsDelay", &ChestPopupRewardsAnimatorDefault::_hideRewardsDelay);

} // namespace qv
