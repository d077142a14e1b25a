#pragma once
// Switches the target object on or off once a play has waited its delay and duration; forcing
// gives the shown look (active = IsActive) or the hidden one (the opposite) at once.

#include "ui/tweens/OneTimePlayUiAnimationTweenSettings.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SwitchActivityUiTweenSettings : public OneTimePlayUiAnimationTweenSettings {
public:
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive) { _isActive = isActive; }

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;

private:
    static const engine::TypeRegistration reflection;
    bool _isActive = false;
};

class SwitchActivityUiAnimationTween : public OneTimePlayUiAnimationTween {
public:
    SwitchActivityUiAnimationTween(std::shared_ptr<SwitchActivityUiTweenSettings> settings, engine::GameObject* target);
    void SetTarget(engine::GameObject* target) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void FinishPlay() override;

private:
    std::shared_ptr<SwitchActivityUiTweenSettings> _switchSettings;
    engine::Ref<engine::GameObject> _target;
};

} // namespace qv
