#pragma once
// Alpha of a canvas group between a hidden and a shown value, and whether the group takes
// pointer hits while it animates and once it has finished.

#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class CanvasGroup;
}

namespace qv {

class FadeUiTweenSettings : public UiTweenSettings {
public:
    float StartValue = 0;
    float EndValue = 1;
    FadeUiTweenRaycastsType AnimatingBlockType = FadeUiTweenRaycastsType::None;
    FadeUiTweenRaycastsType FinishBlockType = FadeUiTweenRaycastsType::BlockHide;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    float Value(AnimationTargetValueType type) const { return type == AnimationTargetValueType::Start ? StartValue : EndValue; }
    // Whether the group takes pointer hits under the flags for an animation of `type`.
    static bool ReceivesHits(FadeUiTweenRaycastsType flags, AnimationTargetValueType type);
};

class FadeUiAnimationTween : public UiAnimationTweenBase<FadeUiTweenSettings> {
public:
    FadeUiAnimationTween(std::shared_ptr<FadeUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    // The finishing rule applies to a forced look too, so a group forced hidden does not catch
    // presses meant for what lies behind it.
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    void SetReceivesHits(FadeUiTweenRaycastsType flags, AnimationTargetValueType type);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    AnimationTargetValueType _lastType = AnimationTargetValueType::None;
};

} // namespace qv
