#pragma once
// Plays the won rewards of an opened chest in the chest popup and collects them. The base only
// keeps the elements and the callback (its owner calls CollectReward when it wants them
// granted); the default animator moves them into a first row, then into a final row, collects
// them and hides them. The callback runs once, when every element has reported its collect.

#include <functional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace qv {

class RewardUIElementBase;

class ChestPopupRewardsAnimator : public engine::Behaviour {
public:
    virtual void Play(const std::vector<engine::Ref<RewardUIElementBase>>& rewards, std::function<void()> callback);
    virtual void CollectReward();
    // Stops what the animator started; the callback is dropped.
    virtual void Stop();
    void OnDestroy() override { Stop(); }

    int LeftCollectedRewardsCount() const { return _leftCollectedRewardsCount; }
    // The displays were asked to collect (since the last Play).
    bool CollectStarted() const { return _collectStarted; }

protected:
    std::vector<engine::Ref<RewardUIElementBase>> _rewards;
    std::function<void()> _callback;
    int _leftCollectedRewardsCount = 0;
    bool _collectStarted = false;

private:
    void OneCollected();
    struct Subscription {
        engine::Ref<RewardUIElementBase> element;
        engine::SubscriptionToken token = 0;
    };
    void Unsubscribe();
    std::vector<Subscription> _subscriptions;
};

class ChestPopupRewardsAnimatorDefault : public ChestPopupRewardsAnimator {
public:
    void Play(const std::vector<engine::Ref<RewardUIElementBase>>& rewards, std::function<void()> callback) override;
    void Stop() override;

    // Authored data (seconds, scaled time).
    float _delayBeforeStartMove = 0;
    engine::Ref<engine::RectTransform> _rewardsStartRoot;
    float _rewardsStartMoveDuration = 0.3f;
    engine::AnimationCurve _rewardsStartMoveCurve;
    float _rewardsStartMoveDelay = 0;
    float _delayBeforeFinalMove = 0;
    engine::Ref<engine::RectTransform> _rewardsFinalRoot;
    float _rewardsFinalMoveDuration = 0.3f;
    engine::AnimationCurve _rewardsFinalMoveCurve;
    float _rewardFinalMoveDelay = 0;
    float _collectDelay = 0;
    float _hideRewardsDelay = 0;

private:
    engine::Routine PlayRoutine();
    void MoveRow(engine::RectTransform* row, float duration, const engine::AnimationCurve& curve, std::size_t i);

    engine::RoutineHandle _routine;
    std::vector<engine::Tween> _tweens;
};

} // namespace qv
