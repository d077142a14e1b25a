/*
 * Plays no visible motion of its own: the target object is ignored, and the tween only overrides
 * the base class's finish step to fire the impact held in its settings.
 */
#include "ui/tweens/visual/ImpactUiTweenSettings.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> ImpactUiTweenSettings::TweenImplementation(engine::GameObject*) {
    return std::make_shared<ImpactUiAnimationTween>(Self<ImpactUiTweenSettings>());
}

// The base receives a copy of the pointer. Bases are initialised before members, so the move into
// the member cannot empty it too early.
ImpactUiAnimationTween::ImpactUiAnimationTween(std::shared_ptr<ImpactUiTweenSettings> settings)
    : OneTimePlayUiAnimationTween(settings), _impactSettings(std::move(settings)) {}

void ImpactUiAnimationTween::FinishPlay() { _impactSettings->Impact.Impact(); }

QV_REFLECT_TYPE(ImpactUiTweenSettings, OneTimePlayUiAnimationTweenSettings)
    .Field("Impact", &ImpactUiTweenSettings::Impact);

} // namespace qv
