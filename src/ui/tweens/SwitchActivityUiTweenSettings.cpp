/*
 * Sets a target object active or inactive, either in FinishPlay when the delayed call of the base
 * class ends, or at once through ForceSetTargetValue. Both read the flag from the shared settings
 * at that moment, so a SetIsActive made during the wait decides the result.
 */
#include "ui/tweens/SwitchActivityUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> SwitchActivityUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<SwitchActivityUiAnimationTween>(Self<SwitchActivityUiTweenSettings>(), target);
}

// The base is initialised first and gets a copy of the pointer; only then may the member take it
// by move.
SwitchActivityUiAnimationTween::SwitchActivityUiAnimationTween(std::shared_ptr<SwitchActivityUiTweenSettings> settings,
                                                               engine::GameObject* target)
    : OneTimePlayUiAnimationTween(settings), _switchSettings(std::move(settings)) {
    SetTarget(target);
}

void SwitchActivityUiAnimationTween::SetTarget(engine::GameObject* target) { _target = target; }

void SwitchActivityUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (!_target) return;
    // With IsActive false, Target switches the object off and Start switches it on; None leaves it
    // as it is.
    if (type == AnimationTargetValueType::Target) _target->SetActive(_switchSettings->IsActive());
    else if (type == AnimationTargetValueType::Start) _target->SetActive(!_switchSettings->IsActive());
}

void SwitchActivityUiAnimationTween::FinishPlay() {
    if (_target) _target->SetActive(_switchSettings->IsActive());
}

const engine::TypeRegistration SwitchActivityUiTweenSettings::reflection =
    engine::TypeBuilder<SwitchActivityUiTweenSettings, OneTimePlayUiAnimationTweenSettings>().Field(
        "_isActive", &SwitchActivityUiTweenSettings::_isActive);

} // namespace qv
