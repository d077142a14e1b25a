#pragma once
// Size delta of a rect between a hidden and a shown value. At set-up the pair may take one of
// the values from a content-size fitter (which it then switches off) or the start value from
// the rect itself; those writes change the shared settings.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class RectTransform;
}

namespace qv {

class CustomContentSizeFitter;

class SizeDeltaUiTweenSettings : public UiTweenSettings {
public:
    engine::Vector2 StartValue{0};
    bool IsStartFromRect = false;
    engine::Vector2 EndValue{0};
    AnimationTargetValueType ContentSizeFitterSizeType = AnimationTargetValueType::None;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    engine::Vector2 Value(AnimationTargetValueType type) const {
        return type == AnimationTargetValueType::Target ? EndValue : StartValue;
    }
};

class SizeDeltaUiAnimationTween : public UiAnimationTweenBase<SizeDeltaUiTweenSettings> {
public:
    SizeDeltaUiAnimationTween(std::shared_ptr<SizeDeltaUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<CustomContentSizeFitter> _contentSizeFitter;
};

} // namespace qv
