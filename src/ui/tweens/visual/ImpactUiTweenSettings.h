#pragma once
// Plays a haptic impact and its sound (behind the call throttle) once a play has waited its
// delay and duration.

#include "core/content/GameImpactInfo.h"
#include "ui/tweens/OneTimePlayUiAnimationTweenSettings.h"

namespace qv {

class ImpactUiTweenSettings : public OneTimePlayUiAnimationTweenSettings {
public:
    GameImpactInfo Impact;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class ImpactUiAnimationTween : public OneTimePlayUiAnimationTween {
public:
    explicit ImpactUiAnimationTween(std::shared_ptr<ImpactUiTweenSettings> settings);
    void FinishPlay() override;

private:
    std::shared_ptr<ImpactUiTweenSettings> _impactSettings;
};

} // namespace qv
