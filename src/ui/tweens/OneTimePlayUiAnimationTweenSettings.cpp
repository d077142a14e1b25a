/*
 * Builds a delayed call that runs the completion callback and then the subclass's FinishPlay,
 * while Validate makes CanPlay false for the hiding direction.
 */
#include "ui/tweens/OneTimePlayUiAnimationTweenSettings.h"

#include <memory>

#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace qv {

void OneTimePlayUiAnimationTweenSettings::Validate(engine::GameObject*) { HideEase = UiEaseTable::Unset; }

engine::Tween OneTimePlayUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    std::weak_ptr<IUiAnimationTween> self = weak_from_this();
    engine::Tween tween = engine::Tweens::DelayedCall(_settings->GetDuration(type), [self, callback = std::move(callback)]() {
        if (callback) callback();
        // Locked after the callback, which may release the pair; a pair already gone skips
        // FinishPlay, though its callback still runs.
        if (auto me = self.lock()) static_cast<OneTimePlayUiAnimationTween*>(me.get())->FinishPlay();
    });
    _settings->SetTweenParams(tween, type);
    return tween;
}

QV_REFLECT_TYPE(OneTimePlayUiAnimationTweenSettings, UiTweenSettings);

} // namespace qv
