/*
 * Spawns an effect at the end of a timed play. The base class runs the play and FinishPlay is the
 * hook that does the spawning; this class adds the lookup of the spawner on the target.
 */
#include "ui/tweens/visual/EffectUiTweenSettings.h"

#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> EffectUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<EffectUiAnimationTween>(shared_from_this(), target);
}

EffectUiAnimationTween::EffectUiAnimationTween(std::shared_ptr<UiTweenSettings> settings, engine::GameObject* target)
    : OneTimePlayUiAnimationTween(std::move(settings)) {
    SetTarget(target);
}

void EffectUiAnimationTween::SetTarget(engine::GameObject* target) {
    _spawner = target ? target->GetComponent<EffectSpawner>() : nullptr;
    if (!_spawner) LogMissingTweenComponent("EffectUiAnimationTween", target, "effect spawner");
}

engine::Tween EffectUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // Without a spawner the base play is not started at all, so the callback isn't passed on
    // either.
    if (!_spawner) return engine::Tween();
    return OneTimePlayUiAnimationTween::Animate(type, std::move(callback));
}

void EffectUiAnimationTween::FinishPlay() {
    // Tested again because this runs later than Animate, and the spawner may have been changed by
    // SetTarget since.
    if (_spawner) _spawner->Spawn();
}

QV_REFLECT_TYPE(EffectUiTweenSettings, OneTimePlayUiAnimationTweenSettings);

} // namespace qv
