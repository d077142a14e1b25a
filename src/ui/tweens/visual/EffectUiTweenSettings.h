#pragma once
// Spawns the target's effect once a play has waited its delay and duration.

#include "ui/tweens/OneTimePlayUiAnimationTweenSettings.h"

namespace qv {

class EffectSpawner;

class EffectUiTweenSettings : public OneTimePlayUiAnimationTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class EffectUiAnimationTween : public OneTimePlayUiAnimationTween {
public:
    EffectUiAnimationTween(std::shared_ptr<UiTweenSettings> settings, engine::GameObject* target);
    void SetTarget(engine::GameObject* target) override;
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void FinishPlay() override;

private:
    engine::Ref<EffectSpawner> _spawner;
};

} // namespace qv
